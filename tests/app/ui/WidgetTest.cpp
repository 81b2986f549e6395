// Press feedback, switches and the tab strip, stepped frame by frame.
#include <gtest/gtest.h>

#include "app/ui/ButtonScript.h"
#include "app/ui/GridWidthScaler.h"
#include "engine/ui/Layout.h"
#include "app/ui/SwitchController.h"
#include "app/ui/SwitchScript.h"
#include "app/ui/UIController.h"
#include "app/sound/SoundService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
namespace ui = engine::ui;

struct CountingSounds : SoundService {
    int effects = 0;
    void playEffect(const std::string&, float, float) override { ++effects; }
};

class WidgetTest : public testing_support::EngineTest {
protected:
    void SetUp() override { engine::Log::setEchoToStderr(false); }
};

// The fields are filled in after the component has been added, so the test runs a frame before its
// first press. The label is found by the child name "Text" that the factory gives it.
ButtonScript* makeButton(Node* parent, bool round) {
    ui::Button* b = ui::UiFactory::button(parent, round ? "Round" : "Plain", "x");
    auto* s = b->node()->addComponent<ButtonScript>();
    s->lightImage = ui::UiFactory::image(b->node(), "Light", engine::Color::white());
    s->circleImage = ui::UiFactory::image(b->node(), "Circle", engine::Color::white());
    s->circleTrans = s->circleImage->node();
    s->Scale_Trans = b->node();
    s->scale = 0.9f;
    s->text = b->node()->find("Text")->getComponent<ui::Label>();
    s->isRoundButton = round;
    return s;
}

TEST_F(WidgetTest, RippleOnPressForRoundButtonsAndOnReleaseForOthers) {
    Node* root = ui::UiFactory::canvas("C")->node();
    ButtonScript* plain = makeButton(root, false);
    ButtonScript* round = makeButton(root, true);
    frame();
    ui::PointerEvent e;
    // The handlers are called directly, so neither hit testing nor the position in the event plays
    // a part.
    for (ButtonScript* b : {plain, round}) b->onPointerDown(e);
    frames(2);
    EXPECT_EQ(plain->circleImage->color.a, 0);
    EXPECT_GT(round->circleImage->color.a, 0.5f);
    EXPECT_EQ(plain->lightImage->color.a, 0.3f);
    EXPECT_EQ(plain->text->color, plain->textFadeColor);
    // Long enough for the round button's press ripple to fade out, so any circle seen after the
    // release could come only from the release.
    runFor(0.5);
    for (ButtonScript* b : {plain, round}) b->onPointerUp(e);
    frames(2);
    EXPECT_GT(plain->circleImage->color.a, 0.3f) << "the release ripple";
    EXPECT_EQ(round->circleImage->color.a, 0) << "no ripple on release";
    EXPECT_EQ(plain->text->color, plain->textOriginalColor);
    // A second press during the release starts again from the press state.
    plain->onPointerDown(e);
    frames(2);
    // The release ripple was still visible, so the new press has to stop it and clear its alpha,
    // not just start its own effect on top.
    EXPECT_EQ(plain->circleImage->color.a, 0);
    EXPECT_EQ(plain->lightImage->color.a, 0.3f);
    plain->onPointerUp(e);
    runFor(1.0);
    EXPECT_FLOAT_EQ(plain->Scale_Trans->localScale.x, 1);
    EXPECT_NEAR(plain->lightImage->color.a, 0, 1e-4);
}

TEST_F(WidgetTest, SwitchKnobFastAndAnimated) {
    Node* root = ui::UiFactory::canvas("C")->node();
    ui::Toggle* t = ui::UiFactory::toggle(root, "T", "");
    auto* s = t->node()->addComponent<switchScript>();
    s->bgColor = ui::UiFactory::image(t->node(), "Bg", engine::Color::white());
    s->select_Trans = ui::UiFactory::image(t->node(), "Knob", engine::Color::white())->node();
    // Set without notifying, so the knob learns the value from its first refresh and jumps to the
    // "on" side at x = 35 instead of sliding there.
    t->setIsOnWithoutNotify(true);
    frame();
    EXPECT_FLOAT_EQ(s->select_Trans->localPosition.x, 35) << "the first refresh is fast";
    frames(2);
    EXPECT_FLOAT_EQ(s->select_Trans->localScale.x, 1);
    // This setter does notify, so the knob slides to -35 and is stretched on the way; its scale
    // must be back at 1 once it arrives.
    t->setIsOn(false);
    runFor(0.05);
    EXPECT_GT(s->select_Trans->localScale.x, 1.0f) << "stretched while it slides";
    runFor(0.5);
    EXPECT_FLOAT_EQ(s->select_Trans->localPosition.x, -35);
    EXPECT_FLOAT_EQ(s->select_Trans->localScale.x, 1);
    EXPECT_EQ(s->bgColor->color, s->color_ON);
}

TEST_F(WidgetTest, TabStripBlocksWhileItSlidesAndIgnoresTheOpenTab) {
    auto* sounds = new CountingSounds;
    engine->provide<SoundService>(std::unique_ptr<SoundService>(sounds));
    UIController* hub = UIController::build();
    Node* strip = ui::UiFactory::node(hub->node(), "Tabs");
    // Kept inactive while the lists are filled, so the controller is enabled with its tabs, texts,
    // pages and indicator in place.
    strip->setActive(false);
    auto* sc = strip->addComponent<SwitchController>();
    for (int i = 0; i < 2; ++i) {
        ui::Button* b = ui::UiFactory::button(strip, "Tab" + std::to_string(i), "");
        b->node()->localPosition.x = i * 300.0f;
        sc->buttons.push_back(b);
        sc->buttonTexts.push_back(b->node()->find("Text")->getComponent<ui::Label>());
        sc->ContentGOs.push_back(ui::UiFactory::node(strip, "Page" + std::to_string(i)));
    }
    sc->indicator_RectTrans = ui::RectTransform::of(ui::UiFactory::image(strip, "Indicator", engine::Color::white())->node());
    strip->setActive(true);
    frames(2);
    EXPECT_TRUE(sc->ContentGOs[0]->activeSelf());
    // The first tab is already open, so the click must make no sound and take no input block.
    sc->buttons[0]->click();
    EXPECT_EQ(sounds->effects, 0);
    EXPECT_FALSE(hub->isBlock());
    sc->buttons[1]->click();
    // The block is taken inside the click, before any frame runs, which leaves no moment for a
    // second tab to be pressed.
    EXPECT_TRUE(hub->isBlock());
    runFor(0.3);
    EXPECT_TRUE(hub->isBlock()) << "until the second move ends";
    runFor(0.2);
    // Half a second after the click both moves are over. The block has to be released by then, or
    // the whole hub would stay closed to input.
    EXPECT_FALSE(hub->isBlock());
    EXPECT_TRUE(sc->ContentGOs[1]->activeSelf());
    EXPECT_FALSE(sc->ContentGOs[0]->activeSelf());
    EXPECT_EQ(sc->OpenPage, 1);
    // World positions are compared because local ones depend on how each node is anchored in the
    // strip.
    EXPECT_NEAR(sc->indicator_RectTrans->node()->worldPosition().x, sc->buttons[1]->node()->worldPosition().x, 0.01);
}

}  // namespace

namespace {

TEST_F(WidgetTest, GridCellsShareTheContainerWidth) {
    Node* root = ui::UiFactory::canvas("C")->node();
    Node* box = ui::UiFactory::node(root, "Box");
    ui::RectTransform::of(box)->sizeDelta = {1000, 800};
    Node* gridNode = ui::UiFactory::node(box, "Grid");
    auto* grid = gridNode->addComponent<ui::GridLayoutGroup>();
    auto* s = gridNode->addComponent<GridWidthScaler>();
    frame();
    // Four columns share 1000, which gives 250, and the height follows the width.
    EXPECT_EQ(grid->cellSize, (engine::Vec2{250, 250}));
    s->maxCellWidth = 200;
    // Changed fields are applied by calling this directly, whereas a resized container is picked
    // up by the next frame.
    s->Recalculate();
    EXPECT_EQ(grid->cellSize, (engine::Vec2{200, 200}));
    // Zero means no upper limit, so the single column below can take the full 1000.
    s->maxCellWidth = 0;
    s->columns = 0;  // taken as one column, never a division by zero
    s->Recalculate();
    EXPECT_EQ(grid->cellSize, (engine::Vec2{1000, 1000}));
    s->columns = 4;
    // 800 / 4 is 200, which differs from the 1000 left by the step before, so a missed resize
    // would show.
    ui::RectTransform::of(box)->sizeDelta = {800, 800};
    frame();
    EXPECT_EQ(grid->cellSize, (engine::Vec2{200, 200})) << "follows a resize";
}

}  // namespace
