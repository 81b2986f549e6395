/*
 * Exercises the star effect and its uncheck counterpart on nodes and images wired up by hand. Each
 * test calls ShowEffect, steps the frames and reads back scale and alpha, both straight after the
 * call and once the animation has settled. The first also covers a replay and deactivation, which
 * have to take effect at once, without a frame in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ui/effects/CheckStarEffect.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

class CheckStarEffectTest : public testing_support::EngineTest {};

TEST_F(CheckStarEffectTest, TheStarPopsWhileTheRingGrowsUnseen) {
    engine::Node* root = engine::Node::create("star");
    auto* fx = root->addComponent<CheckStarEffect>();
    fx->TransImage1 = engine::Node::create("t1", root)->addComponent<engine::ui::Image>();
    fx->TransImage2 = engine::Node::create("t2", root)->addComponent<engine::ui::Image>();
    fx->Trans1 = fx->TransImage1->node();
    fx->Trans2 = fx->TransImage2->node();
    fx->ShowEffect();
    EXPECT_FLOAT_EQ(fx->TransImage1->color.a, 0.8f);
    float ringMostAlpha = 0;
    for (int i = 0; i < 30; ++i) {
        frame(0.02);
        // Keeps the peak over all frames, since a brief flash would be missed by looking only at
        // the end.
        ringMostAlpha = std::max(ringMostAlpha, fx->TransImage2->color.a);
    }
    EXPECT_EQ(ringMostAlpha, 0);  // the second image never shows
    EXPECT_NEAR(fx->Trans1->localScale.x, 0.4f, 1e-4);
    EXPECT_NEAR(fx->Trans2->localScale.x, 2, 1e-4);
    EXPECT_FLOAT_EQ(fx->TransImage1->color.a, 1);
    fx->ShowEffect();  // a replay starts from the beginning
    // The first run left this scale at 2, so 1 shows that the replay resets it.
    EXPECT_FLOAT_EQ(fx->Trans2->localScale.x, 1);
    root->setActive(false);
    EXPECT_EQ(fx->Trans1->localScale.x, 0.4f);
    EXPECT_EQ(fx->Trans2->localScale.x, 0.4f);
}

TEST_F(CheckStarEffectTest, TheReverseFadesAndSpringsBack) {
    engine::Node* root = engine::Node::create("star");
    auto* fx = root->addComponent<CheckStarEffect_Uncheck>();
    fx->img = engine::Node::create("img", root)->addComponent<engine::ui::Image>();
    fx->trans = fx->img->node();
    // Starts transparent, so the alpha of 1 below can only come from ShowEffect.
    fx->img->color.a = 0;
    fx->ShowEffect();
    EXPECT_EQ(fx->img->color.a, 1);
    EXPECT_EQ(fx->trans->localScale.x, 0);
    runFor(0.08);
    EXPECT_EQ(fx->img->color.a, 1);  // both wait 0.1 s
    runFor(0.5);
    EXPECT_NEAR(fx->img->color.a, 0, 1e-4);
    EXPECT_NEAR(fx->trans->localScale.x, 1, 1e-4);
}

}  // namespace
