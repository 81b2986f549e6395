#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/effects/Effect_BrownPlotTexture.h"
#include "app/ui/effects/FadeCover.h"
#include "app/ui/effects/ShowFPS.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

namespace {

class SmallEffectsTest : public testing_support::EngineTest {};

TEST_F(SmallEffectsTest, FadeCoverCallsItsTwoCallbacksInOrderWhileCoveredAndAfter) {
    engine::Node* n = engine::Node::create("fade");
    auto* cover = n->addComponent<FadeCover>();
    cover->FadeCoverImg = engine::Node::create("img", n)->addComponent<engine::ui::Image>();
    cover->FadeCoverImg->node()->setActive(false);
    std::vector<std::string> calls;
    std::vector<float> alphaAt;
    cover->FadeDo([&] { calls.push_back("fading"); alphaAt.push_back(cover->FadeCoverImg->color.a); },
                  [&] { calls.push_back("complete"); alphaAt.push_back(cover->FadeCoverImg->color.a); });
    EXPECT_TRUE(cover->FadeCoverImg->node()->activeSelf());
    EXPECT_EQ(cover->FadeCoverImg->color.a, 0);
    runFor(0.15);
    EXPECT_TRUE(calls.empty());
    runFor(0.3);
    runFor(0.1);
    ASSERT_EQ(calls, (std::vector<std::string>{"fading", "complete"}));
    EXPECT_EQ(alphaAt, (std::vector<float>{1, 0}));
    EXPECT_FALSE(cover->FadeCoverImg->node()->activeSelf());

    // Without callbacks it still fades in and out and leaves the cover put away;
    // a call while one runs restarts it, and the first one's callbacks never run.
    calls.clear();
    cover->FadeDo([&] { calls.push_back("first"); });
    runFor(0.1);
    cover->FadeDo();
    runFor(0.5);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(cover->FadeCoverImg->node()->activeSelf());
}

TEST_F(SmallEffectsTest, ShowFpsCountsFramesOverEachInterval) {
    engine::Node* n = engine::Node::create("fps");
    auto* label = n->addComponent<engine::ui::Label>();
    auto* fps = n->addComponent<ShowFPS>();
    fps->label = label;
    frames(30, 0.5 / 30);  // the first frame starts the count
    EXPECT_EQ(fps->fps, 0);
    frames(31, 0.5 / 30);
    EXPECT_NEAR(fps->fps, 60, 2.5);
    EXPECT_EQ(label->text.rfind("FPS: ", 0), 0u);
    frames(15, 0.5 / 15);  // 30 a second for the next interval
    frames(1, 0.5 / 15);
    EXPECT_NEAR(fps->fps, 30, 2.5);
}

TEST_F(SmallEffectsTest, TheBrownPlotsVariantFollowsItsChanceTable) {
    const std::vector<float> chance{0.5f, 0.8f, 1.0f};
    const struct {
        float r;
        int variant;
    } table[] = {{0.0f, 0}, {0.49f, 0}, {0.5f, 1}, {0.79f, 1}, {0.8f, 2}, {0.999f, 2}, {1.0f, -1}};
    for (const auto& row : table) EXPECT_EQ(Effect_BrownPlotTexture::pick(chance, row.r), row.variant) << row.r;
    EXPECT_EQ(Effect_BrownPlotTexture::pick({}, 0.3f), -1);

    // Over many plots the variants show about 50, 30 and 20 % of the time.
    engine::Random::seed(42);
    int counts[3] = {0, 0, 0};
    engine::Node* parent = engine::Node::create("plots");
    for (int i = 0; i < 2000; ++i) {
        engine::Node* plot = engine::Node::create("plot", parent);
        auto* look = plot->addComponent<Effect_BrownPlotTexture>();
        look->chance = chance;
        for (int j = 0; j < 3; ++j) look->g.push_back(engine::Node::create("v", plot));
    }
    frame();
    for (size_t i = 0; i < parent->childCount(); ++i)
        for (int j = 0; j < 3; ++j)
            if (parent->child(i)->child(static_cast<size_t>(j))->activeSelf()) ++counts[j];
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 2000);
    EXPECT_NEAR(counts[0], 1000, 90);
    EXPECT_NEAR(counts[1], 600, 80);
    EXPECT_NEAR(counts[2], 400, 70);
}

}  // namespace
