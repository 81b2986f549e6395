/*
 * Drives several small interface effects on a stepped clock and checks what they leave behind on
 * labels, alphas, active flags and the shared blur state. The usual path is to create a node, add
 * the effect, fill in its public fields, run time forward and read the result. Effects that act on
 * activation are built on an inactive node, so their fields are set before they start. The effect
 * that depends on a service gets one provided by the test, which keeps a pointer to steer it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/HubService.h"
#include "app/ui/effects/Effect_BottomModalFieldScript.h"
#include "app/ui/effects/Effect_BrownPlotTexture.h"
#include "app/ui/effects/Effect_ChangeABC.h"
#include "app/ui/effects/Effect_DelayAppear.h"
#include "app/ui/effects/FadeCover.h"
#include "app/ui/effects/ShowFPS.h"
#include "app/ui/effects/UIBlurCapture.h"
#include "app/ui/effects/hintArrowScript.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/fx/ScreenBlur.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "support/EngineFixture.h"

namespace {

class SmallEffectsTest : public testing_support::EngineTest {};

TEST_F(SmallEffectsTest, FadeCoverCallsItsTwoCallbacksInOrderWhileCoveredAndAfter) {
    engine::Node* n = engine::Node::create("fade");
    auto* cover = n->addComponent<FadeCover>();
    cover->FadeCoverImg = engine::Node::create("img", n)->addComponent<engine::ui::Image>();
    // The cover starts put away, so FadeDo itself has to switch it on, transparent, before the
    // first frame.
    cover->FadeCoverImg->node()->setActive(false);
    std::vector<std::string> calls;
    std::vector<float> alphaAt;
    // Each callback notes the alpha it sees, which pins down when it runs: the first under a fully
    // opaque cover, where a change of scene is hidden, the second once the cover is clear again.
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
    // Thirty frames of 1/60 s come to half a second, but the first only starts the count, so the
    // first interval is not complete yet and the reading stays 0.
    frames(30, 0.5 / 30);  // the first frame starts the count
    EXPECT_EQ(fps->fps, 0);
    frames(31, 0.5 / 30);
    EXPECT_NEAR(fps->fps, 60, 2.5);
    // A search that may only match at position 0, which asks whether the text begins with the
    // prefix.
    EXPECT_EQ(label->text.rfind("FPS: ", 0), 0u);
    frames(15, 0.5 / 15);  // 30 a second for the next interval
    frames(1, 0.5 / 15);
    EXPECT_NEAR(fps->fps, 30, 2.5);
}

TEST_F(SmallEffectsTest, TheBrownPlotsVariantFollowsItsChanceTable) {
    // The table is cumulative: the variant is the first entry greater than the draw. So 0.5
    // already gives variant 1, the shares are 0.5, 0.3 and 0.2, and a draw of 1.0 finds no entry
    // and gives -1.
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
    // The plots choose their variant in their first frame, not when the component is added.
    frame();
    for (size_t i = 0; i < parent->childCount(); ++i)
        for (int j = 0; j < 3; ++j)
            if (parent->child(i)->child(static_cast<size_t>(j))->activeSelf()) ++counts[j];
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 2000);
    // The margins are about four standard deviations: for 2000 draws at one half that is 4 * 22.4,
    // or about 90.
    EXPECT_NEAR(counts[0], 1000, 90);
    EXPECT_NEAR(counts[1], 600, 80);
    EXPECT_NEAR(counts[2], 400, 70);
}


TEST_F(SmallEffectsTest, ABottomSheetsContentFadesInJustAfterItIsShown) {
    engine::Node* sheet = engine::Node::create("sheet");
    sheet->setActive(false);
    auto* fade = sheet->addComponent<Effect_BottomModalFieldScript>();
    fade->CG = sheet->addComponent<engine::ui::CanvasGroup>();
    // The second showing starts with the alpha left at 1 by the first, so it proves that
    // activation resets it to 0.
    for (int shown = 0; shown < 2; ++shown) {
        sheet->setActive(true);
        EXPECT_EQ(fade->CG->alpha, 0);
        runFor(0.09);
        EXPECT_EQ(fade->CG->alpha, 0);
        runFor(0.05);
        EXPECT_EQ(fade->CG->alpha, 1);
        sheet->setActive(false);
    }
}

TEST_F(SmallEffectsTest, TheLetterSignShowsOneLetterASecondAndWrapsAfterZ) {
    engine::Node* n = engine::Node::create("sign");
    auto* text = n->addComponent<engine::ui::Label>();
    auto* abc = n->addComponent<Effect_ChangeABC>();
    abc->Text3D = text;
    ASSERT_EQ(abc->allchars.size(), 26u);
    // The first letter comes after a full second, not at once, so Z is due at 26 s and the round
    // begins again at 27 s.
    const struct {
        double at;
        const char* letter;
    } table[] = {{0.5, ""}, {1.05, "A"}, {1.95, "A"}, {2.05, "B"}, {26.05, "Z"}, {27.05, "A"}, {28.05, "B"}};
    double now = 0;
    for (const auto& row : table) {
        // runFor takes a duration, while the table holds moments.
        runFor(row.at - now);
        now = row.at;
        EXPECT_EQ(text->text, row.letter) << row.at;
    }
    // Destroyed with its node: the timer goes too.
    engine::Node* keep = engine::Node::create("keep");
    auto* other = keep->addComponent<engine::ui::Label>();
    // The old label goes with the node, so the sign is pointed at one that survives; a timer still
    // running would write a letter there.
    abc->Text3D = other;
    engine::Node::destroy(n);
    runFor(2);
    EXPECT_EQ(other->text, "");
}

TEST_F(SmallEffectsTest, ADelayedObjectShowsAfterItsDelayUnlessItIsGone) {
    engine::Node* host = engine::Node::create("host");
    engine::Node* shown = engine::Node::create("shown");
    engine::Node* gone = engine::Node::create("gone");
    auto* a = host->addComponent<Effect_DelayAppear>();
    a->GO = shown;
    auto* b = host->addComponent<Effect_DelayAppear>();
    b->GO = gone;
    b->time_delay = 1;
    frame();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(gone->activeSelf());
    // Destroyed before its delay of 1 s is up, so when that moment comes the component must cope
    // with an object that no longer exists.
    engine::Node::destroy(gone);
    // The first component keeps its default delay, which has to end between these two checks, at
    // about 3 s.
    runFor(2.9);
    EXPECT_FALSE(shown->activeSelf());
    runFor(0.2);
    EXPECT_TRUE(shown->activeSelf());
}

TEST_F(SmallEffectsTest, TheBlurCaptureRunsWhileEnabledWithItsSettings) {
    engine::Node* n = engine::Node::create("capture");
    n->setActive(false);
    auto* capture = n->addComponent<UIBlurCapture>();
    engine::fx::ScreenBlur& blur = engine::fx::ScreenBlur::get();
    // The blur is one object shared by the whole program, so it is checked to be idle before the
    // capture is switched on.
    EXPECT_FALSE(blur.capturing());
    n->setActive(true);
    EXPECT_TRUE(blur.capturing());
    EXPECT_EQ(blur.settings, (engine::fx::BlurSettings{2, 3, 1}));
    capture->iterations = 5;
    capture->spread = 1.5f;
    // New settings are passed on with the next frame, without switching the capture off and on.
    frame();
    EXPECT_EQ(blur.settings, (engine::fx::BlurSettings{2, 5, 1.5f}));
    n->setActive(false);
    EXPECT_FALSE(blur.capturing());
}

namespace {
class BlockingHub : public HubService {
public:
    bool held = true;
    bool blocked() const override { return held; }
};
}  // namespace

TEST_F(SmallEffectsTest, TheHintArrowGoesAtTheFirstTapOnceInputIsFree) {
    auto hub = std::make_unique<BlockingHub>();
    BlockingHub* h = hub.get();
    engine->provide<HubService>(std::move(hub));
    engine::Node* arrow = engine::Node::create("arrow");
    auto* hint = arrow->addComponent<hintArrowScript>();
    hint->CG = arrow->addComponent<engine::ui::CanvasGroup>();
    engine::Input& input = engine->service<engine::Input>();
    // Press and release each get a frame of their own, so the arrow can see them as separate
    // events.
    auto tap = [&] {
        input.pushPointer(engine::PointerPhase::Down, {10, 10});
        frame();
        input.pushPointer(engine::PointerPhase::Up, {10, 10});
        frame();
    };
    tap();
    runFor(0.3);
    EXPECT_EQ(hint->CG->alpha, 1) << "a tap while input is held";
    // The handle gives null once the node is destroyed, which the plain pointer could not tell.
    engine::Handle<engine::Node> alive(arrow);
    h->held = false;
    // The earlier tap must not have been saved up: freeing the input alone leaves the arrow in
    // place.
    runFor(0.5);
    EXPECT_TRUE(alive.get()) << "no tap yet";
    tap();
    // The arrow has begun to fade but still exists, so its component can be read here; 0.2 s later
    // it is gone.
    EXPECT_LT(hint->CG->alpha, 1);
    runFor(0.2);
    EXPECT_FALSE(alive.get());
}

}  // namespace
