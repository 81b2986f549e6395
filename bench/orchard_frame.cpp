// The orchard screen's cost: a frame of the 100 tiles at rest, a frame while
// every tile's fruit pops with its shine, and a full refresh (redraw, batch
// save, timers). Layout and tweens only; nothing is drawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "app/orchard/OrchardScene.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/PlotScript.h"
#include "bench/BenchUserDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {

constexpr int64_t T = 1800000000;

struct Orchard {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(T);
    engine::Engine e{clock};
    BenchUserDatabase db{"bench-orchard-frame"};
    PlotManager* pm = nullptr;
    Orchard() {
        engine::Log::setEchoToStderr(false);
        DBManager::InitDB();
        pm = OrchardScene::build().manager;
        pm->Initialize(0);
        PlotManager::BackgroundReady();
        PlotManager::BackgroundReady();
        for (int i = 0; i < 600 && PlotManager::isLoadingStart(); ++i) e.stepManual(1.0 / 60);
        // Every status, half of them with a ripe fruit.
        for (int i = 0; i < 100; ++i)
            pm->all_plot_datas[i].SetData(i, i % 4, 3, T + 86400, T + 3600 + i, i % 2, 0, i % 2 ? T - 60 : 0);
        pm->RefreshAllPlot();
    }
};

void BM_OrchardFrameAtRest(benchmark::State& state) {
    Orchard o;
    for (auto _ : state) o.e.stepManual(1.0 / 60);
}
BENCHMARK(BM_OrchardFrameAtRest);

void BM_OrchardFrameWhileEveryFruitPops(benchmark::State& state) {
    Orchard o;
    int frame = 0;
    for (auto _ : state) {
        // A pop with its shine lasts about 2.5 s; start all hundred again before it ends.
        if (frame++ % 120 == 0)
            for (PlotScript* t : o.pm->all_plot_scripts) t->GrowFruitEffect();
        o.e.stepManual(1.0 / 60);
    }
}
BENCHMARK(BM_OrchardFrameWhileEveryFruitPops);

void BM_RefreshAllPlot(benchmark::State& state) {
    Orchard o;
    for (auto _ : state) o.pm->RefreshAllPlot();
}
BENCHMARK(BM_RefreshAllPlot);

}  // namespace

BENCHMARK_MAIN();
