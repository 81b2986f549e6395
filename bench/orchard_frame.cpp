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
#include "bench/TurtleOrchard.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {

// The hundred plots of every status, no turtle.
struct Orchard : TurtleOrchard {
    Orchard() : TurtleOrchard("bench-orchard-frame", 0) {}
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
