/*
 * Drives the scale and colour animators, which step through a list of values and a parallel list
 * of times, and checks what they leave on the node or image at chosen moments. The scale tests get
 * their component from `scaler`, which fills it in on an inactive node; activating the node is
 * what starts the animation. `until` then advances game time in steps of kDt, and only forwards,
 * so moments within a test must ascend. Deactivating the node stops the tweens.
 */
#include <gtest/gtest.h>

#include "app/ui/effects/Ani_color.h"
#include "app/ui/effects/Ani_scale.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

namespace {

constexpr double kDt = 0.01;

class AniStepListTest : public testing_support::EngineTest {
protected:
    // Frames until game time reaches `t` seconds since the test began.
    void until(double t) {
        runUntil(t, kDt);
    }
    template <class T>
    T* scaler(std::vector<float> values, std::vector<float> times, bool repeat, float delay) {
        engine::Node* n = engine::Node::create("target");
        // Inactive before the component is added, so the animation cannot start while its lists
        // are still empty.
        n->setActive(false);
        auto* a = n->addComponent<T>();
        a->trans = n;
        a->scale = std::move(values);
        a->time = std::move(times);
        a->isRepeat = repeat;
        a->time_startdelay = delay;
        return a;
    }
};

TEST_F(AniStepListTest, ScaleHoldsTheFirstEntryForTwoStepsThenLoops) {
    auto* a = scaler<Ani_scale>({1.0f, 1.2f}, {0.3f, 0.3f}, true, 0.5f);
    engine::Node* n = a->node();
    // A marker: z stays 5 during the delay and is 0 once the animation has run, which shows that
    // nothing is touched while waiting.
    n->localPosition.z = 5;
    n->setActive(true);
    until(0.4);
    EXPECT_EQ(n->localPosition.z, 5);  // still waiting
    // After the delay: 1.0 held for 0.6 s, then 1.2, 1.0, 1.2 ... each over 0.3 s.
    const struct {
        double at;
        float scale;
    } table[] = {{0.6, 1.0f}, {0.9, 1.0f}, {1.07, 1.0f}, {1.2, 1.066f}, {1.44, 1.19f}, {1.5, 1.133f}, {1.8, 1.067f}, {1.9, 1.133f}};
    // At 1.2 s, for example, the delay (0.5) and two holds (0.6) are over and 0.1 of the 0.3 s
    // step has passed, so the scale is 1.0 + 0.2 / 3, about 1.067. The tolerance of 0.03 equals
    // four to five frames of that step.
    for (const auto& row : table) {
        until(row.at);
        EXPECT_NEAR(n->localScale.x, row.scale, 0.03f) << "at " << row.at << " got " << n->localScale.x;
        EXPECT_EQ(n->localScale.x, n->localScale.y);
        EXPECT_EQ(n->localScale.z, 1);
    }
    EXPECT_EQ(n->localPosition.z, 0);
    EXPECT_TRUE(engine::TweenManager::get().isTweening(n));
}

TEST_F(AniStepListTest, ScaleWithoutRepeatEndsOnTheSecondToLastEntry) {
    auto* a = scaler<Ani_scale>({0.5f, 2.0f, 3.0f}, {0.2f, 0.2f, 0.2f}, false, 0);
    engine::Node* n = a->node();
    n->setActive(true);
    until(3);
    EXPECT_FLOAT_EQ(n->localScale.x, 2.0f);  // 0.5, 0.5, 2.0; the step to 3.0 is cancelled
    EXPECT_FALSE(engine::TweenManager::get().isTweening(n));
    EXPECT_EQ(a->which, 0);
}

TEST_F(AniStepListTest, ScaleXAndYStretchOneAxisAndAlwaysLoop) {
    auto* x = scaler<Ani_scaleX>({1.5f, 0.5f}, {0.1f, 0.1f}, false, 0);
    auto* y = scaler<Ani_scaleY>({1.5f, 0.5f}, {0.1f, 0.1f}, false, 0);
    x->node()->setActive(true);
    y->node()->setActive(true);
    until(2);
    // Both were built with repeat off and lists of only 0.2 s, yet they still run at 2 s.
    EXPECT_TRUE(engine::TweenManager::get().isTweening(x->node()));
    EXPECT_EQ(x->node()->localScale.y, 1);
    EXPECT_EQ(y->node()->localScale.x, 1);
    EXPECT_NE(x->node()->localScale.x, 1);
    EXPECT_NE(y->node()->localScale.y, 1);
}

TEST_F(AniStepListTest, ColorIsInvisibleDuringTheDelayAndEndsOnTheFirstColour) {
    engine::Node* n = engine::Node::create("img");
    n->setActive(false);
    auto* img = n->addComponent<engine::ui::Image>();
    auto* a = n->addComponent<Ani_color>();
    a->img = img;
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    a->color = {red, blue};
    a->time = {0.2f, 0.2f};
    a->time_startdelay = 0.3f;
    n->setActive(true);
    EXPECT_EQ(img->color, red.withAlpha(0));
    until(0.25);
    EXPECT_EQ(img->color, red.withAlpha(0));
    until(0.35);
    EXPECT_EQ(img->color, red);
    until(2);
    EXPECT_EQ(img->color, red);  // two holds on red; blue is never reached
    EXPECT_FALSE(engine::TweenManager::get().isTweening(img->node()));

    a->isRepeat = true;
    // The first run has ended, so the node is switched off and on to start again with the new
    // repeat setting.
    n->setActive(false);
    n->setActive(true);
    bool sawBlue = false;
    for (int i = 0; i < 200; ++i) {
        frame(kDt);
        // With the delay of 0.3 s, two holds and one step, blue is due near 0.9 s, well inside
        // these 2 s. The thresholds allow for a frame that does not land exactly on it.
        sawBlue = sawBlue || (img->color.b > 0.95f && img->color.r < 0.05f);
    }
    EXPECT_TRUE(sawBlue);
}

TEST_F(AniStepListTest, DisablingStopsTheTweensWithoutTheirCompletions) {
    auto* a = scaler<Ani_scale>({2.0f, 3.0f}, {0.5f, 0.5f}, true, 0);
    engine::Node* n = a->node();
    n->setActive(true);
    until(0.2);
    // Another tween of the same target: stopping the target kills it too, uncompleted.
    bool completed = false;
    engine::tweenLocalX(n, 40, 1).onComplete([&] { completed = true; });
    until(0.3);
    const float scaleThen = n->localScale.x;
    n->setActive(false);
    EXPECT_EQ(a->which, 0);
    EXPECT_FALSE(engine::TweenManager::get().isTweening(n));
    until(3);
    EXPECT_FALSE(completed);
    // The scale stays where it was stopped; it neither jumps to the end nor returns to the start.
    EXPECT_EQ(n->localScale.x, scaleThen);
    EXPECT_LT(n->localPosition.x, 40);
}

// Either list being empty is enough to prevent a start: both nodes keep their scale of 1.
TEST_F(AniStepListTest, EmptyOrShortListsDoNothing) {
    auto* a = scaler<Ani_scale>({}, {0.3f}, true, 0);
    auto* b = scaler<Ani_scale>({1.5f, 2.0f}, {}, true, 0);
    a->node()->setActive(true);
    b->node()->setActive(true);
    until(1);
    EXPECT_EQ(a->node()->localScale.x, 1);
    EXPECT_EQ(b->node()->localScale.x, 1);
}

}  // namespace
