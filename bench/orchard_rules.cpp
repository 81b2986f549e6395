// The orchard's per-refresh rules over 100 plots: the catch-up after a day
// away with the harvesting turtle, the earliest-deadline picks and the area
// harvest's square.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "app/core/Data_Plot.h"
#include "app/orchard/AreaHarvest.h"
#include "app/orchard/PetManager.h"
#include "app/orchard/PlotRefresh.h"
#include "app/orchard/PlotTimerRules.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace {

// Fixed base time for the rules benchmarks, which run the refresh, the timer picks and the area
// harvest directly on plot data without a scene. All plot times are offsets from it, so every run
// sees the same field whatever the real date.
constexpr int64_t T = 1800000000;

struct TurtleAtWork : PetManager {
    bool HasPet(int id) const override { return id == Pet_God; }
    // The turtle's work ends thirty days after T, well past the refresh at T + 86400, so it is
    // still at work for the whole catch-up.
    int64_t GetPetWorkEndTime(int id) const override { return id == Pet_God ? T + 86400 * 30 : 0; }
};

std::array<Data_Plot, 100> field() {
    std::array<Data_Plot, 100> plots;
    for (int i = 0; i < 100; ++i) {
        const int status = i % 4;
        // Plot 3, for example, gets status 3, the value 7, and the times T - 9200 and T - 29700.
        // The first of these times spans T - 20000 to T + 1600 over the field, so all lie behind
        // the refresh a day later.
        plots[i].SetData(i, status, status == 3 ? 7 : 2, T + (i % 7) * 3600 - 20000, T - 30000 + i * 100, i % 2,
                         0, T - 40000);
    }
    return plots;
}

void BM_RefreshAfterADayAway(benchmark::State& state) {
    engine::Engine e(std::make_shared<engine::ManualClock>(T + 86400));
    TurtleAtWork pets;
    const auto start = field();
    for (auto _ : state) {
        // Work on a copy, so every round catches up from the same starting field.
        auto plots = start;
        benchmark::DoNotOptimize(PlotRefresh::Run(plots, pets, T + 86400, false));
    }
    state.counters["plots"] = 100;
}
BENCHMARK(BM_RefreshAfterADayAway);

void BM_EarliestTimers(benchmark::State& state) {
    const auto plots = field();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlotTimerRules::EarliestWater(plots));
        benchmark::DoNotOptimize(PlotTimerRules::EarliestFruit(plots));
    }
}
BENCHMARK(BM_EarliestTimers);

void BM_AreaHarvestSquare(benchmark::State& state) {
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AreaHarvest::Around(id));
        // 37 and 100 share no factor, so the centre visits all hundred plots before repeating: 0,
        // 37, 74, 11.
        id = (id + 37) % 100;
    }
}
BENCHMARK(BM_AreaHarvestSquare);

}  // namespace

BENCHMARK_MAIN();
