// The home screen's sceneries move while they show: once their tweens and
// pools are warm, their frames allocate nothing; a hidden scenery leaves
// nothing running that would wake the loop, and a shown one holds still
// after a quiet half minute until the next input.
#include <gtest/gtest.h>

#include "app/ui/SceneryMotion.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "AllocationCount.h"
#include "support/EngineFixture.h"

namespace {

class SceneryAllocation : public testing_support::EngineTest {
protected:
    engine::Node* back = nullptr;
    engine::Node* front = nullptr;
    engine::Node* houses = nullptr;

    void SetUp() override {
        engine::Node* root = engine::ui::UiFactory::canvas("UIRoot", 0)->node();
        back = engine::ui::UiFactory::stretched(root, "BackScene");
        front = engine::ui::UiFactory::stretched(root, "FrontScene");
        houses = engine::ui::UiFactory::node(front, "Houses");
        engine::ui::UiFactory::node(houses, "House");
        SceneryMotion::build(back, front, houses);
    }
    // Scenery n shown again every ten seconds, which keeps it from holding
    // still (as a learner's input does, without the input's own work).
    void moveFor(int n, double seconds) {
        for (double t = 0; t < seconds; t += 10) {
            SceneryMotion::show(back, front, houses, n, true);
            runFor(10);
        }
    }
};

TEST_F(SceneryAllocation, EveryScenerysMotionRunsWithoutAllocatingAndStopsWhenHidden) {
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        SceneryMotion::show(back, front, houses, n, true);
        moveFor(n, 240);  // warm: every loop has come round, the pools have their size
        const size_t before = allocationsSoFar();
        moveFor(n, 60);
        EXPECT_EQ(allocationsSoFar() - before, 0u);
        EXPECT_EQ(engine->restSeconds(), 0) << "a scenery in motion needs its frames";
    }
    SceneryMotion::show(back, front, houses, 0, false);
    frames(2);
    // Nothing left that moves: the loop may rest until the next event.
    EXPECT_GT(engine->restSeconds(), 1.0 / 60);
    EXPECT_GT(engine::TweenManager::get().activeCount(), 0u) << "the boats and glints are held, not stopped";
}

TEST_F(SceneryAllocation, AShownSceneryHoldsStillAfterAQuietHalfMinuteAndGoesOnAtTheNextInput) {
    SceneryMotion::show(back, front, houses, 1, true);
    engine::Node* gull = back->find("Motion_1/Gull_0");
    ASSERT_NE(gull, nullptr);
    auto x = [&] { return engine::ui::RectTransform::of(gull)->anchoredPosition.x; };
    runFor(SceneryMotion::kHoldAfterSeconds - 1);
    EXPECT_EQ(engine->restSeconds(), 0);
    runFor(2);
    const float heldAt = x();
    EXPECT_GT(engine->restSeconds(), 1.0 / 60) << "held: the loop may rest";
    runFor(10);
    EXPECT_EQ(x(), heldAt);
    // A touch sets it going again from where it stood.
    engine->service<engine::Input>().pushPointer(engine::PointerPhase::Down, {10, 10});
    frames(2);
    EXPECT_EQ(engine->restSeconds(), 0);
    runFor(1);
    EXPECT_GT(x(), heldAt);
    EXPECT_LT(x(), heldAt + 100);
    engine->service<engine::Input>().pushPointer(engine::PointerPhase::Up, {10, 10});
    // Another scenery shown while held moves at once.
    runFor(SceneryMotion::kHoldAfterSeconds + 1);
    EXPECT_GT(engine->restSeconds(), 1.0 / 60);
    SceneryMotion::show(back, front, houses, 3, true);
    frames(2);
    EXPECT_EQ(engine->restSeconds(), 0);
}

}  // namespace
