#include "app/runner/AppRunner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/assets/Sprites.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/locale/Localization.h"
#include "engine/native/AppLinks.h"
#include "engine/native/desktop/LinkSocket.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/script/ScriptRunner.h"
#include "engine/storage/AppPaths.h"

namespace quillamo {
namespace {
constexpr const char* kTag = "App";
// Where a run without --scene begins: the splash, when the app registered it.
constexpr const char* kStartScene = "Splash";
constexpr double kFrame = 1.0 / 60.0;
constexpr uintmax_t kMaxLogBytes = 1 << 20;

std::function<void()>& startHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void AppRunner::setStartHook(std::function<void()> hook) { startHook() = std::move(hook); }

int AppRunner::run(const std::vector<std::string>& args) {
    std::string error;
    auto parsed = AppOptions::parse(args, error);
    if (!parsed) {
        std::fprintf(stderr, "quillamo: %s\n\n%s", error.c_str(), AppOptions::usage().c_str());
        return 2;
    }
    const AppOptions& o = *parsed;
    if (o.help) {
        std::fputs(AppOptions::usage().c_str(), stdout);
        return 0;
    }

    engine::AppPaths::setBuiltInAssets(builtInAssets_);
    engine::AppPaths::configure(o.dataDir, o.assetsDir);
    // A second launch with a link hands it to the app already running on
    // this data folder, and ends.
    const std::string linkSocket = engine::LinkSocket::pathFor(engine::AppPaths::appStorage());
    if (!o.openLink.empty() && engine::LinkSocket::handOver(linkSocket, o.openLink)) {
        std::fputs("quillamo: the link went to the running app\n", stdout);
        return 0;
    }
    openLogFile();
    struct CloseLog {
        ~CloseLog() {
            engine::Log::setFile("");
            // The launch language is this run's only.
            engine::Localization::setLaunchLanguage("");
        }
    } closeLog;

    // A script or a headless run keeps to a stepped clock, so it replays alike
    // however fast the machine is.
    const bool manual = o.headless || !o.script.empty();
    std::shared_ptr<engine::Clock> clock;
    std::shared_ptr<engine::ManualClock> manualClock;
    if (manual) {
        engine::SystemClock real;
        const double start = o.unixTime >= 0 ? o.unixTime : real.unixSecondsPrecise();
        manualClock = std::make_shared<engine::ManualClock>(int64_t(start), real.utcOffsetSeconds(int64_t(start)));
        clock = manualClock;
    } else {
        clock = std::make_shared<engine::SystemClock>();
    }
    engine::Engine e(clock);

    engine::Localization::loadPackaged();
    if (!o.language.empty() && !engine::Localization::setLaunchLanguage(o.language)) {
        std::fprintf(stderr, "quillamo: --lang must be one of zh-TW, zh, ja, ko\n");
        return 2;
    }
    engine::Sprites::get().setAssetsDir(engine::AppPaths::packagedAssets());

    // Links handed over by later launches, each after bringing the window forward.
    engine::AppLinks::reset();
    engine::AppLinks::setLaunchUrl(o.openLink);
    engine::LinkSocketListener links;
    if (!linkSocket.empty())
        links.listen(e, linkSocket, [](const std::string& url) {
            engine::Display::get().raise();
            engine::AppLinks::deliver(url);
        });
    struct ResetLinks {
        ~ResetLinks() { engine::AppLinks::reset(); }
    } resetLinks;
    if (startHook()) startHook()();

    engine::DisplayOptions d;
    d.headless = o.headless;
    d.width = o.width;
    d.height = o.height;
    d.scale = o.scale;
    if (o.headless && o.noDraw) {
        engine::Log::tagged(engine::LogLevel::Info, kTag, "headless without drawing");
    } else {
        if (!engine::Display::get().open(d)) engine::Log::tagged(engine::LogLevel::Error, kTag, "running without drawing");
        engine::Display::get().drawOnlyScreenshots = o.headless && o.drawShotsOnly;
        engine::UiRenderer::install();
    }

    if (!o.scene.empty()) {
        if (!engine::SceneManager::isSceneInBuild(o.scene)) {
            std::fprintf(stderr, "quillamo: there is no scene named \"%s\"\n", o.scene.c_str());
            return 2;
        }
        e.scenes().loadScene(o.scene);
    } else if (engine::SceneManager::isSceneInBuild(kStartScene)) {
        e.scenes().loadScene(kStartScene);
    }

    int code = 0;
    if (!o.script.empty()) {
        code = runScript(o);
    } else if (o.headless) {
        code = runHeadless(o);
    } else {
        code = runWindow(o);
    }
    engine::Log::tagged(engine::LogLevel::Info, kTag, "exiting with code " + std::to_string(code));
    return code;
}

void AppRunner::openLogFile() {
    // One earlier log is kept beside the current one, so the file never grows without bound.
    const std::filesystem::path log = std::filesystem::path(engine::AppPaths::appStorage()) / "quillamo.log";
    std::error_code ec;
    if (std::filesystem::file_size(log, ec) > kMaxLogBytes && !ec)
        std::filesystem::rename(log, log.string() + ".1", ec);
    engine::Log::setFile(log.string());
}

bool AppRunner::writeScreenshot(const AppOptions& o) {
    if (o.screenshot.empty()) return true;
    return engine::Display::get().screenshot(o.screenshot);
}

int AppRunner::runScript(const AppOptions& o) {
    engine::Engine& e = engine::Engine::current();
    auto* clock = dynamic_cast<engine::ManualClock*>(&e.clock());
    engine::ScriptRunner script(e, *clock);
    // `expect sound` reads what the audio system (silent in a scripted run) recorded.
    engine::ScriptRunner::setSoundRecord([] {
        engine::Engine* now = engine::Engine::currentOrNull();
        auto* audio = now ? now->findService<engine::AudioSystem>() : nullptr;
        return audio ? audio->played() : std::vector<engine::PlayRecord>{};
    });
    script.screenshot = [](const std::string& path) { return engine::Display::get().screenshot(path); };
    if (o.headless) script.frameSeconds = o.frameSeconds;
    if (!o.headless) {
        // Shown at its own pace in a window, so a person can follow it.
        auto next = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
        script.afterFrame = [next] {
            engine::Display::get().pumpEvents();
            *next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrame));
            std::this_thread::sleep_until(*next);
        };
    }
    e.stepManual(kFrame);  // the first frame builds the scene
    const bool ok = script.loadFile(o.script) && script.run();
    if (!ok) std::fprintf(stderr, "quillamo: script failed: %s\n", script.failure().c_str());
    if (afterScript) afterScript();
    const bool shot = writeScreenshot(o);
    e.requestQuit();
    e.stepManual(kFrame);
    return ok && shot ? 0 : 1;
}

int AppRunner::runHeadless(const AppOptions& o) {
    engine::Engine& e = engine::Engine::current();
    int frames = o.frames;
    if (frames < 0) {
        engine::Log::tagged(engine::LogLevel::Info, kTag, "headless without --frames: running one frame");
        frames = 1;
    }
    for (int i = 1; i <= frames && !e.isQuitting(); ++i) {
        if (i == frames) e.requestQuit();  // the app hears of it at the end of its last frame
        e.stepManual(kFrame);
    }
    return writeScreenshot(o) ? 0 : 1;
}

int AppRunner::runWindow(const AppOptions& o) {
    using namespace std::chrono;
    engine::Engine& e = engine::Engine::current();
    engine::Display& display = engine::Display::get();
    const auto frame = duration_cast<steady_clock::duration>(duration<double>(kFrame));
    auto next = steady_clock::now();
    // The words' meanings in the interface language are read at the first rest (the
    // splash's hold, or the screen the learner waits on), off the start's path, and
    // again at the next rest once the start-up (or the learner) changes the language.
    bool wordsRead = false;
    const int subscription = engine::Localization::subscribeLanguageChanged([&](const std::string&) { wordsRead = false; });
    struct Unsubscribe {
        int id;
        ~Unsubscribe() { engine::Localization::unsubscribe(id); }
    } unsubscribe{subscription};
    for (int i = 1; !e.isQuitting(); ++i) {
        display.pumpEvents();
        if (o.frames >= 0 && i >= o.frames) e.requestQuit();
        if (o.frames == 0) break;
        e.step();
        // With nothing moving the loop rests until an event or the next timer,
        // and the next step's frame time covers the rest exactly.
        if (const double rest = e.restSeconds(); rest > 0 && o.frames < 0) {
            if (!wordsRead) {
                wordsRead = true;
                engine::Localization::loadWords(engine::Localization::currentLanguage());
            }
            display.waitForEvents(rest);
            next = steady_clock::now();
            continue;
        }
        next += frame;
        const auto now = steady_clock::now();
        if (next < now - frame * 4) next = now;  // fell behind: do not race to catch up
        std::this_thread::sleep_until(next);
    }
    return writeScreenshot(o) ? 0 : 1;
}

}  // namespace quillamo
