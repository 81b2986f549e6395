// Backup and restore of a user database holding 15,000 learning rows.
#include <benchmark/benchmark.h>

#include "bench/BenchUserDatabase.h"

#include <filesystem>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/DatabaseSchema.h"
#include "app/core/Data_Backup.h"
#include "app/core/Data_EnglishContent.h"
#include "app/core/Data_Plot.h"

namespace {

// Fills a user database with learning rows, plots and settings, then times turning it into backup
// JSON and restoring it from that JSON. Each benchmark builds its own filled store before the
// loop, so the filling isn't measured. The backup direction reads the rows anew each round, and
// the restore direction reuses one JSON text.
struct Store {
    BenchUserDatabase db{"bench-store-backup"};
    Store() {
        std::vector<Data_EnglishContent> words;
        for (int id = 0; id < 15000; ++id) {
            words.emplace_back(id, "w");
            words.back().correct_answer = id % 7;
            words.back().learn_time = 1800000000 + id;
        }
        DataBaseScript::SaveLearningRecords(words);
        std::vector<Data_Plot> plots(1500);
        for (int i = 0; i < 1500; ++i) {
            // The orchard id is static, shared by all plots, so it is moved on before each plot is
            // filled: i = 250 is plot 50 of orchard 2, and the ids end at 14.
            Data_Plot::orchard_id = i / 100;
            plots[static_cast<size_t>(i)].SetData(i % 100, 1, 3, 1800000000, 1800000100, 0, 0, 0);
        }
        DataBaseScript::SavePlotDataRecords(plots);
        for (int k = 0; k < 60; ++k) DataBaseScript::SaveUserValue("key" + std::to_string(k), "value", false);
    }
};

void BM_BackupToJson(benchmark::State& state) {
    Store s;
    for (auto _ : state) {
        Data_Backup b;
        DataBaseScript::GetBackupData(b);
        benchmark::DoNotOptimize(b.ToJson());
    }
}
BENCHMARK(BM_BackupToJson)->Unit(benchmark::kMillisecond);

void BM_RestoreFromJson(benchmark::State& state) {
    Store s;
    Data_Backup source;
    DataBaseScript::GetBackupData(source);
    // Made once from the same store it is restored into, so each round parses and writes the same
    // content.
    const std::string json = source.ToJson();
    for (auto _ : state) {
        std::string error;
        auto b = Data_Backup::FromJson(json, error);
        benchmark::DoNotOptimize(DataBaseScript::RestoreData(*b, error));
    }
}
BENCHMARK(BM_RestoreFromJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
