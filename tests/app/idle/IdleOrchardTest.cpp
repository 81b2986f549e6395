// The whole app at rest on a returning learner's orchard, drawn off screen on
// a stepped clock: once the scenery holds still (no input for a while), the
// loop rests between timers and draws no unchanged frame, and a drawn frame
// allocates nothing once warm.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ui/SceneryMotion.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "support/AppTestFolder.h"
#include "support/CountingAllocator.h"
#include "support/ReturningLearner.h"
#include "support/RunningAppState.h"


namespace {

constexpr int64_t kStart = 1773738000;
constexpr double kFrame = 1.0 / 60;

class IdleOrchard : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kStart, 8 * 3600);
    std::unique_ptr<engine::Engine> engine;

    void SetUp() override {
        folder.create("quillamo-idle");
        testing_support::installRunningApp();
        ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kStart));
        engine::AppPaths::configure(folder.data.string(), folder.assets.string());
        engine = std::make_unique<engine::Engine>(clock);
        engine::Localization::loadPackaged();
        engine::Localization::setCurrentLanguage("zh-TW");
        engine::DisplayOptions d;
        d.headless = true;
        ASSERT_TRUE(engine::Display::get().open(d));
        engine::UiRenderer::install();
        engine->scenes().loadScene("Splash");
        // Until the orchard takes taps: the start loading screen and the input block are gone.
        bool ready = false;
        for (int i = 0; i < 60 * 30 && !ready; ++i) {
            engine->stepManual(kFrame);
            ready = testing_support::orchardInteractive();
        }
        ASSERT_TRUE(ready) << "the orchard never became interactive";
    }
    void TearDown() override {
        if (engine) {
            engine->requestQuit();
            engine->stepManual(kFrame);
            engine.reset();
        }
        testing_support::resetAfterLaunch();
        testing_support::uninstallRunningApp();
    }

    // The window loop's pacing on the stepped clock: a frame's time while
    // something moves, else the rest the engine asks for. Returns the steps.
    int restFor(double seconds, int64_t* drawnAfterFirstSecond) {
        int steps = 0;
        const double start = clock->monotonicSeconds();
        int64_t drawnAtOne = -1;
        while (clock->monotonicSeconds() - start < seconds) {
            const double rest = engine->restSeconds();
            engine->stepManual(rest > 0 ? rest : kFrame);
            ++steps;
            if (drawnAtOne < 0 && clock->monotonicSeconds() - start >= 1) drawnAtOne = engine::Display::get().framesDrawn();
        }
        *drawnAfterFirstSecond = engine::Display::get().framesDrawn() - drawnAtOne;
        return steps;
    }
};

TEST_F(IdleOrchard, AnIdleMinuteDrawsNothingAfterItsFirstSecondAndRests) {
    // The scenery moves until it has had no input for a while: then the app is idle.
    int64_t drawnWhileMoving = -1;
    restFor(SceneryMotion::kHoldAfterSeconds, &drawnWhileMoving);
    EXPECT_GT(drawnWhileMoving, 0) << "the scenery moved";
    int64_t drawnLate = -1;
    const int steps = restFor(60, &drawnLate);
    EXPECT_EQ(drawnLate, 0);
    // Resting between timers, not stepping 3,600 frames: at most the heartbeat's four steps a second and a few more.
    EXPECT_LE(steps, 60 * 4 + 60) << steps;
    // The game clock kept up with the rests.
    EXPECT_NEAR(engine->time().unscaledTime, clock->monotonicSeconds(), 1.0);
}

TEST_F(IdleOrchard, DrawnIdleFramesAllocateNothing) {
    engine::Display& display = engine::Display::get();
    for (int i = 0; i < 30; ++i) {  // warm-up: buffers and lists reach their size
        display.requestRedraw();
        engine->stepManual(kFrame);
    }
    const int64_t drawnBefore = display.framesDrawn();
    const size_t before = testing_support::allocationCount();
    for (int i = 0; i < 120; ++i) {
        display.requestRedraw();
        engine->stepManual(kFrame);
    }
    const size_t made = testing_support::allocationCount() - before;
    EXPECT_EQ(display.framesDrawn() - drawnBefore, 120);
    EXPECT_GT(engine->findService<engine::UiRenderer>()->lastFrame().graphics, 100);
    EXPECT_EQ(made, 0u);
}

}  // namespace
