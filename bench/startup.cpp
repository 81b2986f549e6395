// From a fresh engine to the first interactive frame: the main scene's
// start-up against the full packaged content database, headless, on a
// stepped clock. "first" starts from an empty data folder (template copied
// in, first-run branch); "returning" from the folder a first start left.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/DataBaseStartup.h"
#include "app/core/GameManager.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/StartupScenes.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Preferences.h"

namespace {

std::filesystem::path assetsDir() {
    if (const char* d = std::getenv("QUILLAMO_ASSETS_DIR")) return d;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

// One launch; returns the frames it took.
int launch(const std::filesystem::path& data) {
    engine::AppPaths::reset();
    engine::AppPaths::configure(data.string(), assetsDir().string());
    engine::Engine e(std::make_shared<engine::ManualClock>());
    engine::Localization::loadPackaged();
    StartupScenes::buildMain();
    int frames = 0;
    while (frames < 1000) {
        e.stepManual(1.0 / 60);
        ++frames;
        const DataBaseStartup* db = DataBaseStartup::me;
        if (db && (db->Finished() || db->Failed())) break;
    }
    DataBaseScript::CloseConnections();
    DBManager::Reset();
    engine::Preferences::close();
    LoadingDiagnostics::ResetForTests();
    GameManager::User_Data_Login.reset();
    return frames;
}

std::filesystem::path freshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("bench-startup-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_StartupFirst(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = freshDir("first");
        state.ResumeTiming();
        frames = launch(dir);
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupFirst)->Unit(benchmark::kMillisecond);

void BM_StartupReturning(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    const auto dir = freshDir("returning");
    launch(dir);
    int frames = 0;
    for (auto _ : state) frames = launch(dir);
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupReturning)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
