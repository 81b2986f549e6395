/*
 * Checks that frames which repeat earlier work request no heap memory. Each frame test builds a
 * scene, steps a manually clocked engine until its lists and buffers have grown, then compares the
 * allocation count across a second run of frames. Further checks show that those frames did real
 * work, since an engine doing nothing would also allocate nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/ScreenBlur.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/BlurredBackdrop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "support/CountingAllocator.h"

namespace {

class IdleBehaviour : public engine::Component {
public:
    void update() override {}
};

// Never returns: each pass waits, then adds one through the pointer, so count must outlive the
// routine's last resume.
engine::Routine tick(double seconds, int* count) {
    for (;;) {
        co_await engine::WaitSeconds{seconds};
        ++*count;
    }
}

// Guards the other tests: if the counter were not hooked in, their zero differences would pass
// without proving anything.
TEST(IdleFrameAllocation, TheCounterSeesAllocations) {
    const size_t before = testing_support::allocationCount();
    std::vector<int> v(100, 1);
    volatile int* keep = v.data();
    (void)keep;
    EXPECT_GT(testing_support::allocationCount(), before);
}

TEST(IdleFrameAllocation, ASteadyFrameAllocatesNothing) {
    engine::Engine e(std::make_shared<engine::ManualClock>());
    engine::Node* root = engine::Node::create("root");
    for (int i = 0; i < 1000; ++i) root->createChild("n")->addComponent<IdleBehaviour>();
    int updates = 0, loops = 0;
    for (int i = 0; i < 200; ++i) {
        engine::Node* n = root->child(static_cast<size_t>(i));
        // Even children get an endless move tween and odd ones an endless timer, 100 of each,
        // which makes the 200 that activeCount must still report at the end.
        if (i % 2 == 0)
            engine::tweenLocalX(n, 10, 0.5f).setLoops(-1, engine::LoopType::Yoyo).onUpdate([&updates] { ++updates; });
        else
            engine::TweenManager::get().timer(0.25f).setLoops(-1).onStepComplete([&loops] { ++loops; });
    }
    int ticks = 0;
    auto* host = root->child(0)->getComponent<IdleBehaviour>();
    host->startRoutine(tick(0.1, &ticks));
    host->startRoutine(tick(0.5, &ticks));
    host->startRoutine(tick(1000, &ticks));

    for (int i = 0; i < 30; ++i) e.stepManual(1.0 / 60);  // warm-up: pools and lists reach their size
    const int ticksBefore = ticks;
    const int loopsBefore = loops;
    const size_t before = testing_support::allocationCount();
    for (int i = 0; i < 120; ++i) e.stepManual(1.0 / 60);
    // Taken before the checks below, so nothing they allocate can count.
    const size_t made = testing_support::allocationCount() - before;

    EXPECT_EQ(made, 0u);
    // The frames did the work they should have.
    EXPECT_GE(ticks - ticksBefore, 20);
    // 120 frames are 2 s, enough for 8 loops of 0.25 s per timer; asking for 7 leaves room for
    // rounding at the edges.
    EXPECT_GE(loops - loopsBefore, 100 * 7);
    EXPECT_GT(updates, 100 * 120);
    EXPECT_EQ(engine::TweenManager::get().activeCount(), 200u);
}

TEST(IdleFrameAllocation, AParticleEffectPlayedAgainAllocatesNothing) {
    engine::Engine e(std::make_shared<engine::ManualClock>());
    auto* fx = engine::Node::create("fx")->addComponent<engine::fx::ParticleEmitter>();
    fx->settings.capacity = 300;
    fx->settings.burst = 120;
    fx->settings.ratePerSecond = 200;
    // The last particle can be born at 1 s and live 1.5 s, so a play is over by 2.5 s; the 180
    // frames given to each play are 3 s.
    fx->settings.emitSeconds = 1;
    fx->settings.lifetimeMin = 0.5f;
    fx->settings.lifetimeMax = 1.5f;
    fx->settings.speedMax = 300;
    fx->play(1);
    for (int i = 0; i < 180; ++i) e.stepManual(1.0 / 60);  // the first play: slots and mesh reach their size
    ASSERT_FALSE(fx->playing());
    const size_t before = testing_support::allocationCount();
    fx->play(2);
    int most = 0;
    for (int i = 0; i < 180; ++i) {
        e.stepManual(1.0 / 60);
        most = std::max(most, fx->aliveCount());
    }
    EXPECT_EQ(testing_support::allocationCount() - before, 0u);
    // More than the burst of 120 alive at once means that the timed stream was emitting too.
    EXPECT_GT(most, 120);
    EXPECT_FALSE(fx->playing());
}

TEST(IdleFrameAllocation, AFrameBlurredBehindAWindowAllocatesNothingOnceTheBuffersExist) {
    engine::Engine e(std::make_shared<engine::ManualClock>());
    ASSERT_TRUE(engine::Display::get().open({true, 414, 896, "alloc"}));
    engine::UiRenderer::install();
    engine::ui::Canvas* canvas = engine::ui::UiFactory::canvas("Canvas", 0);
    // A box beneath the window moves every frame, so every frame is blurred again.
    engine::ui::Image* moving = engine::ui::UiFactory::image(canvas->node(), "Moving", engine::Color(0.8f, 0.2f, 0.2f), {300, 300});
    engine::Node* window = engine::ui::UiFactory::stretched(canvas->node(), "Window");
    auto* backdrop = engine::ui::UiFactory::stretched(window, "BlurBG")->addComponent<engine::ui::BlurredBackdrop>();
    backdrop->captureLevelsUp = 1;
    engine::ui::UiFactory::image(window, "Card", engine::Color::white(), {300, 200});
    engine::fx::ScreenBlur& blur = engine::fx::ScreenBlur::get();
    blur.start({});
    for (int i = 0; i < 10; ++i) {
        moving->rectTransform()->anchoredPosition.x = float(i);
        e.stepManual(1.0 / 60);
    }
    const uint64_t versions = blur.version();
    const size_t before = testing_support::allocationCount();
    for (int i = 0; i < 60; ++i) {
        // Goes on from 10, since warm-up ended at 9, so the first measured frame moves the box as
        // well.
        moving->rectTransform()->anchoredPosition.x = float(10 + i);
        e.stepManual(1.0 / 60);
    }
    EXPECT_EQ(testing_support::allocationCount() - before, 0u);
    // One new version per frame: the zero above was not reached by skipping the blur.
    EXPECT_EQ(blur.version() - versions, 60u);
}

}  // namespace
