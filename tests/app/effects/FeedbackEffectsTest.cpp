// The feedback effects on a manual clock: the rain over a plot, the notice
// rings, the progress bar's burst and the landing smoke.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/GameManager.h"
#include "app/sound/SoundService.h"
#include "app/ui/effects/NoticeEffectScript.h"
#include "app/ui/effects/WaterEffectScript.h"
#include "app/ui/effects/progress_explode_script.h"
#include "app/ui/effects/turtleDropSmokeEffect.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace ui = engine::ui;

namespace {

// Records each effect key in order, repeats included, instead of playing it. The list is borrowed
// from the fixture, not owned.
struct CountingSound : SoundService {
    std::vector<std::string>* keys;
    explicit CountingSound(std::vector<std::string>* k) : keys(k) {}
    void playEffect(const std::string& key, float, float) override { keys->push_back(key); }
};

class FeedbackEffectsTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> sounds;
    engine::Node* root = nullptr;
    void SetUp() override {
        // Registered before a test builds its effect, so that sounds the effect plays land in
        // `sounds`.
        engine->provide<SoundService>(std::make_unique<CountingSound>(&sounds));
        root = engine::Node::create("root");
        ui::RectTransform::ensure(root);
    }
};

TEST_F(FeedbackEffectsTest, RainAnimatesAllButTheSpareDropsAndSplashesAndEndsAt195) {
    WaterEffectScript* w = WaterEffectScript::build(root, 150, 11, 12);
    ASSERT_EQ(w->dropsShown(), 6);
    ASSERT_EQ(w->splashesShown(), 6);
    w->Init({100, 40});
    const auto* rt = ui::RectTransform::of(w->node());
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 100);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 40 + 0.5f * w->unit);
    std::vector<bool> dropSeen(11), splashSeen(12);
    // -1 means not yet seen, which is also the expected final value for the spare splashes.
    std::vector<double> firstSplash(12, -1);
    double t = 0;
    float cloudMost = 0;
    // Stops just short of the end at 1.95 s, where the rain must still be playing; the 0.05 s run
    // further down carries it past that point.
    while (t < 1.94) {
        frame(0.005);
        t += 0.005;
        cloudMost = std::max(cloudMost, w->CloudSP->color.a);
        for (size_t j = 0; j < 11; ++j) dropSeen[j] = dropSeen[j] || w->drops[j]->activeSelf();
        for (size_t j = 0; j < 12; ++j)
            if (w->grounds[j]->activeSelf() && firstSplash[j] < 0) firstSplash[j] = t;
    }
    EXPECT_TRUE(w->playing());
    EXPECT_FLOAT_EQ(cloudMost, 1);
    for (int j = 0; j < 11; ++j) EXPECT_EQ(dropSeen[size_t(j)], j < 6) << "drop " << j;
    for (int j = 0; j < 12; ++j) {
        // The rain starts when the cloud has faded in (0.3 s); each splash shows as its drop lands.
        if (j < 6) {
            // 0.3 s of cloud, then the drop's own delay, then 0.36 s of falling. The tolerance of
            // 0.011 s is two frames of 5 ms and a little over.
            EXPECT_NEAR(firstSplash[size_t(j)], 0.3 + WaterEffectScript::dropDelay(j) + 0.36, 0.011) << j;
        } else {
            EXPECT_LT(firstSplash[size_t(j)], 0) << "splash " << j;
        }
    }
    // One sound serves the whole rain, not one for each drop.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "waterdrop_all"), 1);
    runFor(0.05);
    EXPECT_FALSE(w->playing());
    for (engine::Node* d : w->drops) EXPECT_FALSE(d->activeSelf());
}

TEST_F(FeedbackEffectsTest, NoticeRingsRestartEveryTimeSpaceAndTheLateRingsNeverShow) {
    NoticeEffectScript* n = NoticeEffectScript::build(root, "Notice", 4, "orchard/tap_ring", 100, engine::Color(1, 1, 1, 0.6f));
    EXPECT_FLOAT_EQ(n->time_space, 0.5f);
    EXPECT_FLOAT_EQ(n->time_offset, 1.5f);
    n->node()->setActive(true);
    // Peaks over all frames: a ring that showed even once leaves a value above 0.
    float mostScale[4] = {}, mostAlpha[4] = {};
    for (int f = 0; f < 180; ++f) {
        frame();
        for (int j = 0; j < 4; ++j) {
            mostScale[j] = std::max(mostScale[j], n->RingTrans[size_t(j)]->localScale.x);
            mostAlpha[j] = std::max(mostAlpha[j], n->RingImgs[size_t(j)]->color.a);
        }
    }
    // Ring 1 starts at 0.375 s and is cut off at 0.5 s; rings 2 and 3 wait 0.75 s and more.
    EXPECT_GT(mostScale[0], 0.3f);
    // Ring 0 is cut off by the restart at 0.5 s, long before it reaches full size.
    EXPECT_LT(mostScale[0], 0.5f);
    EXPECT_GT(mostScale[1], 0);
    EXPECT_FLOAT_EQ(mostAlpha[0], 0.6f);
    // With 1.5 s spread over four rings, ring 2 is due at 2 * 0.375 = 0.75 s, but the restart
    // every 0.5 s comes first.
    for (int j = 2; j < 4; ++j) {
        EXPECT_EQ(mostScale[j], 0) << j;
        EXPECT_EQ(mostAlpha[j], 0) << j;
    }
    n->node()->setActive(false);
    for (engine::Node* r : n->RingTrans) EXPECT_EQ(r->localScale.x, 0);

    // Once: the whole pulse plays, then the rings put themselves away.
    NoticeEffectScript* once = NoticeEffectScript::build(root, "Once", 3, "orchard/tap_ring", 100, engine::Color(1, 1, 1, 0.5f));
    // Set before PlayOnce, as the pulse length checked below is expected to follow from it.
    once->time_offset = 0.4f;
    once->PlayOnce();
    EXPECT_FLOAT_EQ(once->pulseSeconds(), 0.5f);
    // 0.48 s is just inside the pulse of 0.5 s; the next 0.05 s crosses its end, after which the
    // node has switched itself off.
    runFor(0.48);
    EXPECT_TRUE(once->node()->activeSelf());
    EXPECT_NEAR(once->RingTrans[2]->localScale.x, 0.9f, 0.1f);
    runFor(0.05);
    EXPECT_FALSE(once->node()->activeSelf());
}

TEST_F(FeedbackEffectsTest, TheProgressBurstGrowsByScreenClassAndResetsWhenPutAway) {
    // TheDevice is static and outlives this test, so its value is kept here and put back at the
    // end.
    const int device = GameManager::TheDevice;
    const struct {
        int screenClass;
        float mask;
    } cases[] = {{1, 5}, {2, 5}, {5, 4.6f}, {0, 4.6f}};
    progress_explode_script* p = progress_explode_script::build(root, "ProgressExplode");
    EXPECT_EQ(p->Circle_Mask->localScale.x, 0);
    EXPECT_FLOAT_EQ(p->Circle_Inside->localScale.x, 0.8f);
    for (const auto& c : cases) {
        GameManager::TheDevice = c.screenClass;
        // Switching off first puts the burst back to its start, so each case begins from the same
        // state and picks up the new screen class.
        p->node()->setActive(false);
        p->node()->setActive(true);  // the course window replays it this way
        // 0.12 s lies between the first spot's jump at 0.1 s and the second spot's start at 0.2 s.
        runFor(0.12);
        EXPECT_EQ(p->SpotTrans[1]->localScale.x, 0) << "the second spot waits 0.2 s";
        // The first jumped to 1.25 at 0.1 s and is shrinking.
        EXPECT_GT(p->SpotTrans[0]->localScale.x, 1.1f);
        EXPECT_LT(p->SpotTrans[0]->localScale.x, 1.25f);
        EXPECT_GT(p->ring->vertices.size(), 0u);
        runFor(1.2);
        EXPECT_NEAR(p->Circle_Mask->localScale.x, c.mask, 1e-4) << c.screenClass;
        EXPECT_NEAR(p->Circle_Inside->localScale.x, 0, 1e-4);
        EXPECT_TRUE(p->ring->vertices.empty()) << "nothing of the disc is left";
        EXPECT_NEAR(ui::RectTransform::of(p->SpotTrans[0])->anchoredPosition.x, 100, 1e-3);
        EXPECT_NEAR(p->SpotTrans[0]->localScale.x, 0, 1e-4);
    }
    p->node()->setActive(false);
    EXPECT_EQ(p->Circle_Mask->localScale.x, 0);
    // By the end of a burst the spot has travelled to x = 100; putting the effect away brings it
    // back to 0.
    EXPECT_EQ(ui::RectTransform::of(p->SpotTrans[0])->anchoredPosition.x, 0);
    GameManager::TheDevice = device;
}

TEST_F(FeedbackEffectsTest, TheLandingSmokeShowsItsFramesOneAfterAnother) {
    turtleDropSmokeEffect* s = turtleDropSmokeEffect::build(root, 120);
    ASSERT_GE(s->SP.size(), 5u);
    s->node()->setActive(true);
    EXPECT_FLOAT_EQ(s->scaleTrans[0]->localScale.x, 0.5f);
    // Gives the index of the one enabled frame, -1 when none is, and -2 when several are. No step
    // expects -2, so overlapping frames fail the test.
    auto shown = [s] {
        int k = -1, n = 0;
        for (size_t i = 0; i < s->SP.size(); ++i)
            if (s->SP[i]->enabled()) k = static_cast<int>(i), ++n;
        return n > 1 ? -2 : k;
    };
    // Frames start at 0.06, 0.12, 0.195, 0.255 and 0.345 s; the last ends at 0.405 s.
    const struct {
        double at;
        int frame;
    } steps[] = {{0.05, -1}, {0.07, 0}, {0.13, 1}, {0.19, 1}, {0.20, 2}, {0.26, 3}, {0.34, 3}, {0.35, 4}, {0.41, -1}};
    double t = 0;
    for (const auto& st : steps) {
        // The small margin keeps rounding in the summed 0.005 steps from adding one frame too
        // many.
        while (t < st.at - 1e-9) {
            frame(0.005);
            t += 0.005;
        }
        EXPECT_EQ(shown(), st.frame) << st.at;
    }
    // The smoke ends taller and narrower than it was drawn, having started at half width.
    EXPECT_NEAR(s->scaleTrans[0]->localScale.y, 1.25f, 1e-4);
    EXPECT_NEAR(s->scaleTrans[0]->localScale.x, 0.8f, 1e-4);
}

}  // namespace
