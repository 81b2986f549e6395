// An orchard of 100 plots: loaded with its repairs, refreshed, batch-saved.
#include <benchmark/benchmark.h>

#include "bench/BenchUserDatabase.h"

#include <array>
#include <filesystem>

#include "app/core/DataBaseScript.h"
#include "app/core/DatabaseSchema.h"
#include "app/core/Data_EnglishContent.h"
#include "app/core/Data_Plot.h"
#include "app/core/StoreClock.h"

namespace {

// Saves a hundred plots and a thousand learning rows, then times loading the orchard, refreshing
// its plots in memory and saving them as a batch. Each benchmark starts from its own Orchard,
// whose plots array is both the source of the first save and the working copy the loops use. Only
// the load and the save touch the database inside their loops.
struct Orchard {
    BenchUserDatabase db{"bench-store-orchard", false};
    std::array<Data_Plot, 100> plots;

    Orchard() {
        // Set before the plots are filled and saved; the load benchmark asks for this same
        // orchard.
        Data_Plot::orchard_id = 3;
        const int64_t now = StoreClock::now();
        for (int i = 0; i < 100; ++i) {
            // Every tenth plot needs the learning-time repair.
            plots[static_cast<size_t>(i)].SetData(i, i % 10 == 0 ? 2 : 1, i % 7, i % 10 == 0 ? 0 : now + i * 600,
                                                  now + i * 300, 0, 0, 0);
        }
        DataBaseScript::SavePlotDataRecords(plots);
        std::vector<Data_EnglishContent> words;
        for (int id = 3000; id < 4000; ++id) {
            words.emplace_back(id, "w");
            // Learning times fall today or one to four days back, in turn by id.
            words.back().learn_time = now - 86400 * (id % 5);
        }
        DataBaseScript::SaveLearningRecords(words);
    }
};

void BM_LoadOrchard(benchmark::State& state) {
    Orchard o;
    for (auto _ : state) {
        // Blank the plots first, so values from the round before can't pass for loaded ones.
        for (int i = 0; i < 100; ++i) o.plots[static_cast<size_t>(i)].SetData(i, 0, 0, 0, 0, 0, 0, 0);
        auto r = DataBaseScript::SelectPlotDataRecord(3, o.plots);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LoadOrchard)->Unit(benchmark::kMicrosecond);

void BM_RefreshOrchard(benchmark::State& state) {
    Orchard o;
    int64_t t = StoreClock::now();
    for (auto _ : state) {
        int changed = 0;
        for (auto& p : o.plots) {
            changed += p.GodAndTimeCheck(t + 3600, t);
            changed += p.CheckAndUpdate(t) ? 1 : 0;
        }
        benchmark::DoNotOptimize(changed);
        // Time moves on a minute a round while the plots keep their state, so their times are
        // passed gradually: plot 1's now + 600 is reached after ten rounds.
        t += 60;
    }
}
BENCHMARK(BM_RefreshOrchard)->Unit(benchmark::kMicrosecond);

void BM_BatchSaveOrchard(benchmark::State& state) {
    Orchard o;
    for (auto _ : state) benchmark::DoNotOptimize(DataBaseScript::SavePlotDataRecords(o.plots));
}
BENCHMARK(BM_BatchSaveOrchard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
