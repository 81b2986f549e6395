// From a fresh engine to the first interactive frame: the main scene's
// start-up against the full packaged content database, headless, on a
// stepped clock. "first" starts from an empty data folder (template copied
// in, first-run branch); "returning" from the folder a first start left.
//
// "ToOrchard" is the start a learner waits for: the wired app as main() makes
// it, from the splash to the first frame the orchard takes taps on, drawn off
// screen, on a returning learner's folder. On a stepped clock the fixed waits
// of the start (the splash's fade and hold, the plot loading's minimum) cost
// no wall time, so the time measured is the work alone; the game seconds it
// stepped are reported beside it, with the fixed waits by name. "ProgramStart"
// is what the process costs before main() runs and after it returns.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/DataBaseStartup.h"
#include "app/core/GameManager.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/Splash.h"
#include "app/core/StartupScenes.h"
#include "app/ui/UIController.h"
#include "app/wiring/AppWiring.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "support/ReturningLearner.h"
#include "support/RunningAppState.h"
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

// Seconds of the start the parts wait whatever the machine: the splash fades
// in, holds and fades out; the plot loading shows for at least a second.
constexpr double kSplashWaits = 2 * Splash::kFadeSeconds + Splash::kHoldSeconds;
constexpr double kPlotLoadingMinimum = 1.0;

void BM_StartupToOrchard(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    const auto dir = freshDir("orchard");
    const int64_t now = int64_t(engine::SystemClock().unixSeconds());
    testing_support::installRunningApp();
    double stepped = 0, outside = 0, outsideTotal = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir / "data");
        if (!testing_support::prepareReturningLearner(dir / "data", assetsDir(), now)) state.SkipWithError("no data folder");
        state.ResumeTiming();
        {
            engine::AppPaths::configure((dir / "data").string(), assetsDir().string());
            auto clock = std::make_shared<engine::ManualClock>(now);
            engine::Engine e(clock);
            engine::Localization::loadPackaged();
            engine::DisplayOptions d;
            d.headless = true;
            engine::Display::get().open(d);
            engine::UiRenderer::install();
            e.scenes().loadScene("Splash");
            frames = 0;
            outside = 0;
            while (frames < 60 * 30) {
                const auto begin = std::chrono::steady_clock::now();
                e.stepManual(1.0 / 60);
                const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
                // In a window each frame has its sixtieth of a second anyway; only what runs over delays the start.
                outside += std::max(0.0, took - 1.0 / 60);
                ++frames;
                if (testing_support::orchardInteractive()) break;
            }
            stepped = e.time().unscaledTime;
            state.PauseTiming();
            e.requestQuit();
            e.stepManual(1.0 / 60);
        }
        testing_support::resetAfterLaunch();
        outsideTotal += outside;
        state.ResumeTiming();
    }
    testing_support::uninstallRunningApp();
    if (frames >= 60 * 30) state.SkipWithError("the orchard never took taps");
    state.counters["frames"] = frames;
    state.counters["stepped_s"] = stepped;
    // The start's delay beyond its fixed waits: the frames' time past their sixtieth of a second.
    state.counters["work_outside_waits_s"] = outsideTotal / double(state.iterations());
    state.counters["splash_fade_hold_s"] = kSplashWaits;
    state.counters["plot_loading_min_s"] = kPlotLoadingMinimum;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToOrchard)->Unit(benchmark::kMillisecond)->Iterations(5);

#ifdef QUILLAMO_PROGRAM
// The program started and ended with nothing to do (--help): loading, static set-up, exit.
void BM_ProgramStart(benchmark::State& state) {
    const std::string command = std::string("\"") + QUILLAMO_PROGRAM + "\" --help > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("the program did not start");
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond)->Iterations(10);
#endif

}  // namespace

BENCHMARK_MAIN();
