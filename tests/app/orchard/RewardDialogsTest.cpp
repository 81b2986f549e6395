/*
 * Builds the orchard's reward pages on a canvas of their own, calls the methods behind their
 * buttons and compares what the page shows with what was stored. The tests set the GameManager
 * statics before building a page, then activate it and step the engine one frame before looking at
 * it. The fruit goes to orchard 1, and the date kept for a reward becomes empty once that reward
 * is taken.
 */
#include <gtest/gtest.h>

#include <functional>

#include "OrchardFixture.h"
#include "app/orchard/Half_Check.h"
#include "app/orchard/Half_Info_SeedAndFruit.h"
#include "app/orchard/Half_Reclaim.h"
#include "app/orchard/Treasure2Script.h"
#include "app/orchard/ValueShowScript.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

using orchard_test::OrchardTest;

namespace {

class RewardDialogTest : public OrchardTest {
protected:
    engine::Node* canvas = nullptr;
    void SetUp() override {
        OrchardTest::SetUp();
        open(1);  // orchard 1 is loaded: rewards go to its fruit
        canvas = engine::ui::UiFactory::canvas("Dialogs", 20)->node();
    }
    void TearDown() override {
        // Pages are built under this canvas, so they go with it, before the base fixture takes
        // down its own state.
        engine::Node::destroyImmediate(canvas);
        OrchardTest::TearDown();
    }
    template <class T>
    T* show(engine::Node* root) {
        // The page is activated first and then given one frame, so its start-up work has run
        // before the component is returned.
        root->setActive(true);
        engine->stepManual(1.0 / 60);
        return root->getComponent<T>();
    }
    // The start date a week before today; `days` is the day string up to today.
    void studied(const std::string& days) {
        // The string holds one character per day, start date and today included: 10 to 17 March is
        // eight. In "00111111" the ones cover 12 to 17 March, a run of six.
        GameManager::startDate = "2026/03/10";
        GameManager::loginDays = days;
        GameManager::loginRewardDate = "2026/03/17";
    }
};

TEST_F(RewardDialogTest, CheckinDaySixStoresTenFruitAndTicksItsSlot) {
    studied("00111111");  // six days ending today
    auto* c = show<Half_Check>(Half_Check::build(canvas, "check"));
    ASSERT_NE(c, nullptr);
    // Slots count from 0, so day six is slot 5 and the five slots before it are ticked already.
    EXPECT_EQ(c->readyToCheckIndex, 5);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(c->slotTicked(i), i < 5) << i;
    EXPECT_TRUE(c->getButton()->node()->activeSelf());
    EXPECT_FALSE(c->treasureButton()->node()->activeSelf());
    c->GetFruit();
    c->GetFruit();  // a second tap gives nothing more
    EXPECT_EQ(DBManager::GetFruit(1), 10);
    EXPECT_EQ(userValue("loginRewardDate"), "");
    EXPECT_TRUE(c->slotTicked(5));
    run(3);
    EXPECT_EQ(ValueShowScript::me->shownFruit(), 10);
    // The ring round the day pulses while the page shows, and rests when it goes.
    std::function<engine::Node*(engine::Node*)> sign = [&](engine::Node* n) -> engine::Node* {
        if (n->name() == "TodaySign") return n;
        for (size_t i = 0; i < n->childCount(); ++i)
            if (engine::Node* f = sign(n->child(i))) return f;
        return nullptr;
    };
    engine::Node* ring = sign(c->node());
    ASSERT_NE(ring, nullptr);
    // Both start outside the expected range, so the first sample replaces them. The 90 steps cover
    // 1.5 seconds, in which the scale has to come below 1.02 and rise above 1.08.
    float smallest = 2, largest = 0;
    for (int i = 0; i < 90; ++i) {
        engine->stepManual(1.0 / 60);
        smallest = std::min(smallest, ring->localScale.x);
        largest = std::max(largest, ring->localScale.x);
    }
    EXPECT_LT(smallest, 1.02f);
    EXPECT_GT(largest, 1.08f);
    c->node()->setActive(false);
    EXPECT_FALSE(engine::TweenManager::get().isTweening(ring));
}

TEST_F(RewardDialogTest, CheckinDaySevenOpensTheTreasure) {
    studied("01111111");
    auto* c = show<Half_Check>(Half_Check::build(canvas, "check"));
    EXPECT_TRUE(c->treasureButton()->node()->activeSelf());
    EXPECT_FALSE(c->getButton()->node()->activeSelf());
    c->GoTreasure();
    engine->stepManual(1.0 / 60);
    Treasure2Script* t = c->treasure();
    // Read before the pick, so the test works with whichever amount the page put in box 2.
    const int amount = t->reward_nums[2];
    EXPECT_GE(amount, 250);
    t->Pick(2);
    t->Pick(4);  // the page is used once
    EXPECT_EQ(DBManager::GetFruit(1), amount);
    EXPECT_EQ(userValue("loginRewardDate"), "");
    // One pick reveals the amounts of all six boxes and leaves none of them pressable.
    for (int j = 0; j < 6; ++j) {
        EXPECT_TRUE(t->amountShown(j)) << j;
        EXPECT_FALSE(t->box(j)->interactable) << j;
    }
}

TEST_F(RewardDialogTest, FirstSowingRewardAndCounterInfo) {
    GameManager::reclaimRewardDate = "2026/03/17";
    GameManager::sceneBG = 2;
    auto* r = show<Half_Reclaim>(Half_Reclaim::build(canvas, "reclaim"));
    // Only the orchard's own scenery stands behind the box.
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(r->sceneryPictures()->child(size_t(n))->activeSelf(), n == 2) << n;
    GameManager::sceneBG = -1;
    r->GetFruit();
    EXPECT_EQ(DBManager::GetFruit(1), 500);
    EXPECT_EQ(userValue("reclaimRewardDate"), "");
    EXPECT_TRUE(r->closeButton()->node()->activeSelf());

    // isSeed() returns a reference to a shared flag, so it is set for the fruit version here and
    // put back at the end.
    Half_Info_SeedAndFruit::isSeed() = false;
    auto* info = show<Half_Info_SeedAndFruit>(Half_Info_SeedAndFruit::build(canvas, "info_seedandfruit"));
    EXPECT_EQ(info->icon()->sprite, "orchard/fruit_1");
    Half_Info_SeedAndFruit::isSeed() = true;
}

}  // namespace
