// The home screen's sceneries move for as long as they show: once their
// tweens and pools are warm, their frames allocate nothing, and a hidden
// scenery leaves nothing running that would wake the loop.
#include <gtest/gtest.h>

#include "app/ui/SceneryMotion.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "support/CountingAllocator.h"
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
};

TEST_F(SceneryAllocation, EveryScenerysMotionRunsWithoutAllocatingAndStopsWhenHidden) {
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        SceneryMotion::show(back, front, houses, n, true);
        runFor(240);  // warm: every loop has come round, the pools have their size
        const size_t before = testing_support::allocationCount();
        runFor(60);
        EXPECT_EQ(testing_support::allocationCount() - before, 0u);
        EXPECT_EQ(engine->restSeconds(), 0) << "a scenery in motion needs its frames";
    }
    SceneryMotion::show(back, front, houses, 0, false);
    frames(2);
    // Nothing left that moves: the loop may rest until the next event.
    EXPECT_GT(engine->restSeconds(), 1.0 / 60);
    EXPECT_GT(engine::TweenManager::get().activeCount(), 0u) << "the boats and glints are held, not stopped";
}

}  // namespace
