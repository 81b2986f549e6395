// The orchard's motion ends where it should: a fruit's pop, a reached level's
// burst, a treasure box's hop, and a pinch, which zooms and is never a tap.
#include <gtest/gtest.h>

#include <algorithm>

#include "OrchardFixture.h"
#include "app/orchard/FieldProgressExplodeItem.h"
#include "app/orchard/FieldProgressScript.h"
#include "app/orchard/OrchardCamera.h"
#include "app/orchard/OrchardFacade.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/OrchardTouches.h"
#include "app/orchard/PinchZoom.h"
#include "app/orchard/PlotFruitScript.h"
#include "app/orchard/TreasureBoxButton.h"
#include "app/ui/effects/WaterEffectScript.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using orchard_test::OrchardTest;
namespace ui = engine::ui;

namespace {

constexpr int64_t S = store_test::kStart;
constexpr int64_t H = 3600;

struct FakeTouches : OrchardTouches {
    std::vector<engine::Vec2> down;
    std::vector<engine::Vec2> fingers() const override { return down; }
};

TEST_F(OrchardTest, FruitPopEndsAtRestAndItsShineGoesEvenWhenPressedMidway) {
    plotRow(0, 1, 1, 2, S + 24 * H, S + 5, 0, 0);
    open(0);
    PlotFruitScript* fruit = tile(1)->fruit();
    run(8);  // the fruit timer fires two seconds late and pops the fruit
    ASSERT_TRUE(tile(1)->fruitShown());
    EXPECT_TRUE(fruit->shine()->activeSelf());
    run(3);
    EXPECT_FALSE(fruit->shine()->activeSelf());

    // A press and release in the middle of a pop: the fruit still ends whole.
    tile(1)->GrowFruitEffect();
    run(0.1);
    ui::PointerEvent e;
    tile(1)->onPointerDown(e);
    tile(1)->onPointerUp(e);
    run(3);
    auto* img = fruit->node()->getComponent<ui::Image>();
    EXPECT_FLOAT_EQ(img->color.a, 1);
    EXPECT_FLOAT_EQ(fruit->node()->localScale.x, 1);
    EXPECT_FLOAT_EQ(fruit->node()->localScale.y, 1);
    EXPECT_NEAR(ui::RectTransform::of(fruit->node())->anchoredPosition.y, 0, 1e-3);
    EXPECT_FALSE(fruit->shine()->activeSelf());
}

TEST_F(OrchardTest, AGrowingFruitIsHeardOnlyWhenItsPlotIsOnScreen) {
    open(0);
    const struct {
        int plot;
        bool heard;
    } cases[] = {{3, true}, {19, false}, {99, false}};
    for (const auto& c : cases) {
        orchardHooks->effects.clear();
        tile(c.plot)->GrowFruitEffect();
        run(0.5);
        EXPECT_EQ(std::count(orchardHooks->effects.begin(), orchardHooks->effects.end(), "dong3"), c.heard ? 1 : 0)
            << c.plot;
    }
}

TEST_F(OrchardTest, WateringRainsOverThePlotThenItTurnsGreen) {
    plotRow(0, 24, 2, 3, S - 2 * H, 0, 0, 0);
    open(0);
    WaterEffectScript* rain = pm->waterEffectScript;
    ASSERT_NE(rain, nullptr);
    Data_Plot& p = pm->all_plot_datas[24];
    p.status = Data_Plot::Green;  // the session has set the new status
    p.next_water_timestamp = S + 24 * H;
    tile(24)->ChangePlotStatus(Data_Plot::Yellow, Data_Plot::Green);
    run(0.3);
    EXPECT_FALSE(rain->playing());
    run(0.3);
    EXPECT_TRUE(rain->playing());
    EXPECT_EQ(ui::RectTransform::of(rain->node())->anchoredPosition.x,
              ui::RectTransform::of(tile(24)->node())->anchoredPosition.x);
    EXPECT_EQ(tile(24)->shownStatus(), Data_Plot::Yellow);
    run(2);
    EXPECT_FALSE(rain->playing());
    EXPECT_EQ(tile(24)->shownStatus(), Data_Plot::Green);
    EXPECT_TRUE(tile(24)->fruitShown());
}

// Unsown tiles each wear one look of the brown plot: plain, stones or a tuft.
TEST_F(OrchardTest, UnsownTilesShowOneBrownLookEach) {
    engine::Random::seed(11);
    open(0);
    run(0.1);
    int looks[3] = {};
    for (int plot = 0; plot < 100; ++plot) {
        engine::Node* brown = tile(plot)->node()->find("Tile/Brown");
        ASSERT_NE(brown, nullptr);
        int shown = 0;
        const char* names[3] = {"Plain", "Stones", "Tuft"};
        for (int k = 0; k < 3; ++k)
            if (brown->find(names[k])->activeSelf()) ++shown, ++looks[k];
        EXPECT_EQ(shown, 1) << plot;
    }
    for (int k = 0; k < 3; ++k) EXPECT_GT(looks[k], 5) << k;
    EXPECT_GT(looks[0], looks[2]);
}

TEST_F(OrchardTest, LevelLinesJoinTheirStepsAndAReachedLevelBursts) {
    engine::Node* canvas = ui::UiFactory::canvas("Sheet", 3)->node();
    FieldProgressScript* f = FieldProgressScript::create(canvas, 700);
    auto x = [&](const std::string& name) { return ui::RectTransform::of(f->node()->find(name)); };
    for (int i = 0; i < 6; ++i) {
        ui::RectTransform* line = x("Line" + std::to_string(i));
        const float left = line->anchoredPosition.x - line->pivot.x * line->sizeDelta.x;
        EXPECT_FLOAT_EQ(left, x("Step" + std::to_string(i))->anchoredPosition.x) << i;
        EXPECT_FLOAT_EQ(left + line->sizeDelta.x, x("Step" + std::to_string(i + 1))->anchoredPosition.x) << i;
    }

    f->SetStatus(3, true, false);
    engine::Node* grown = f->node()->find("Line1");
    EXPECT_FLOAT_EQ(grown->localScale.x, 0);
    f->Explode(0.5f);
    run(0.3);
    EXPECT_FALSE(f->burstShown());
    run(0.3);
    EXPECT_TRUE(f->burstShown());
    EXPECT_TRUE(f->ray(0)->running());
    EXPECT_EQ(std::count(orchardHooks->effects.begin(), orchardHooks->effects.end(), "upgrade"), 1);
    run(3);
    EXPECT_FLOAT_EQ(grown->localScale.x, 1);
    EXPECT_TRUE(f->stepDone(2));
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(f->ray(k)->running()) << k;

    // A new level before a pending burst: the old burst never comes.
    f->Explode(0.5f);
    f->SetStatus(4, false, true);
    run(1);
    EXPECT_FALSE(f->burstShown());
    engine::Node::destroyImmediate(canvas);
}

TEST_F(OrchardTest, TreasureBoxHopsAndLandsWhereItRests) {
    engine::Node* canvas = ui::UiFactory::canvas("Box", 3)->node();
    ui::Image* box = ui::UiFactory::image(canvas, "Box", engine::Color::white(), {200, 200});
    box->rectTransform()->anchoredPosition = {0, 160};
    auto* b = box->node()->addComponent<TreasureBoxButton>();
    ui::PointerEvent e;
    b->onPointerDown(e);
    run(0.1);
    EXPECT_LT(box->node()->localScale.y, 1);
    b->onPointerUp(e);
    run(0.2);
    EXPECT_GT(box->rectTransform()->anchoredPosition.y, 160);
    // Pressed again mid-hop: still lands at rest.
    b->onPointerDown(e);
    b->onPointerUp(e);
    run(1);
    EXPECT_FLOAT_EQ(box->rectTransform()->anchoredPosition.y, 160);
    EXPECT_FLOAT_EQ(box->node()->localScale.y, 1);
    engine::Node::destroyImmediate(canvas);
}

TEST(PinchZoomRules, FactorFromFrameToFrameAndPinchUntilAllFingersLift) {
    using V = engine::Vec2;
    struct Frame {
        std::vector<V> fingers;
        bool active;
        float factor;
        bool pinched;
    };
    const Frame frames[] = {
        {{{100, 100}}, false, 1, false},               // one finger: a press
        {{{100, 100}, {200, 100}}, true, 1, true},      // a second comes down: no jump
        {{{100, 100}, {300, 100}}, true, 2, true},      // spread to twice
        {{{150, 100}, {250, 100}}, true, 0.5f, true},   // pinched to half
        {{{150, 100}, {151, 100}}, true, 1, true},      // too close for a ratio
        {{{150, 100}}, false, 1, true},                  // one lifts: still a pinch
        {{}, false, 1, false},                           // all up
    };
    PinchZoom p;
    for (size_t i = 0; i < std::size(frames); ++i) {
        const auto s = p.update(frames[i].fingers);
        EXPECT_EQ(s.active, frames[i].active) << i;
        EXPECT_FLOAT_EQ(s.factor, frames[i].factor) << i;
        EXPECT_EQ(p.pinchedSincePress(), frames[i].pinched) << i;
    }
}

TEST_F(OrchardTest, PinchZoomsAboutTheFingersAndIsNeverATap) {
    ASSERT_TRUE(engine::Display::get().open({true, 414, 896, "pinch"}));
    auto touches = std::make_shared<FakeTouches>();
    OrchardTouches::install(touches);
    open(0);
    OrchardCamera* cam = OrchardCamera::me;
    ASSERT_NE(cam, nullptr);
    engine::Node* plot = tile(3)->node();
    const engine::Vec2 at = ui::RectTransform::of(plot)->worldCenter();

    // Fingers spread around plot 3: it grows and stays under them (across;
    // up and down the field keeps within its bounds).
    touches->down = {at - engine::Vec2{40, 0}, at + engine::Vec2{40, 0}};
    engine->stepManual(1.0 / 60);
    touches->down = {at - engine::Vec2{50, 0}, at + engine::Vec2{50, 0}};
    engine->stepManual(1.0 / 60);
    EXPECT_NEAR(cam->zoom(), 1.25f, 1e-4);
    const engine::Vec2 now = ui::RectTransform::of(plot)->worldCenter();
    EXPECT_NEAR(now.x, at.x, 0.5f);

    // The first finger's press and release during the pinch opens nothing.
    engine::ScriptRunner pinch(*engine, *clock);
    ASSERT_TRUE(pinch.loadText("tap **/Field/Plot_3/Tile/Brown\nwait 0.5\n", "pinch"));
    ASSERT_TRUE(pinch.run()) << pinch.failure();
    EXPECT_EQ(PlotBottomModalScript::focus_plot_id(), -1);

    // All fingers up: the next tap is a tap again.
    touches->down.clear();
    engine->stepManual(1.0 / 60);
    engine::ScriptRunner tap(*engine, *clock);
    ASSERT_TRUE(tap.loadText("tap **/Field/Plot_3/Tile/Brown\nwait 0.5\n", "tap"));
    ASSERT_TRUE(tap.run()) << tap.failure();
    EXPECT_EQ(PlotBottomModalScript::focus_plot_id(), 3);

    // Zoom stays within its bounds however far the fingers spread.
    cam->zoomAround(100, at);
    EXPECT_FLOAT_EQ(cam->zoom(), OrchardCamera::kMaxZoom);
    cam->zoomAround(1e-3f, at);
    EXPECT_FLOAT_EQ(cam->zoom(), OrchardCamera::kMinZoom);
    OrchardTouches::install(nullptr);
}

TEST_F(OrchardTest, PinchReadsTheFingersOfTheEngineInput) {
    ASSERT_TRUE(engine::Display::get().open({true, 414, 896, "pinch"}));
    OrchardTouches::install(nullptr);
    open(0);
    OrchardCamera* cam = OrchardCamera::me;
    ASSERT_NE(cam, nullptr);
    const engine::Vec2 at = ui::RectTransform::of(tile(3)->node())->worldCenter();
    auto& input = engine->service<engine::Input>();
    input.pushTouch(engine::PointerPhase::Down, 1, at - engine::Vec2{40, 0});
    input.pushTouch(engine::PointerPhase::Down, 2, at + engine::Vec2{40, 0});
    engine->stepManual(1.0 / 60);
    EXPECT_EQ(OrchardTouches::get().fingers().size(), 2u);
    input.pushTouch(engine::PointerPhase::Move, 1, at - engine::Vec2{50, 0});
    input.pushTouch(engine::PointerPhase::Move, 2, at + engine::Vec2{50, 0});
    engine->stepManual(1.0 / 60);
    EXPECT_NEAR(cam->zoom(), 1.25f, 1e-4);
    input.pushTouch(engine::PointerPhase::Up, 1, at);
    input.pushTouch(engine::PointerPhase::Up, 2, at);
    engine->stepManual(1.0 / 60);
    EXPECT_TRUE(OrchardTouches::get().fingers().empty());
}

}  // namespace

namespace {

// A full window's close: the field glides back to its resting height, and a
// tablet's camera never rests left of the field's start.
TEST_F(OrchardTest, TheCameraGoesBackToItsRestingHeightAfterAWindow) {
    open(0);
    OrchardCamera* cam = OrchardCamera::me;
    ASSERT_NE(cam, nullptr);
    cam->setZoom(OrchardCamera::kMaxZoom);
    const float rest = cam->restY();
    auto* field = ui::RectTransform::of(cam->field);
    // Moved off its rest by a scene (as the egg's zoom moves the camera).
    field->anchoredPosition.y = rest + 80;
    OrchardFacade().cameraBackFromWindow(true, 0.5f);
    engine->stepManual(0.25);
    engine->stepManual(1.0 / 60);
    EXPECT_GT(field->anchoredPosition.y, rest) << "a glide, not a jump";
    EXPECT_LT(field->anchoredPosition.y, rest + 80);
    for (int i = 0; i < 40; ++i) engine->stepManual(1.0 / 60);
    EXPECT_FLOAT_EQ(field->anchoredPosition.y, rest);
    EXPECT_GE(cam->cameraCells().x, OrchardCamera::kTabletMinX);
    // Left of the field's start, a tablet's camera is brought back.
    field->anchoredPosition.x = 3 * PlotManager::kCell * cam->zoom();
    cam->ClampTabletLeft();
    EXPECT_GE(cam->cameraCells().x, OrchardCamera::kTabletMinX - 1e-3f);
}

}  // namespace

namespace {

// After a course window closed, the plot marker shows until the next press
// anywhere; shown by a sheet, it stays through presses.
TEST_F(OrchardTest, ThePlotMarkerAfterACourseGoesAtTheNextPress) {
    open(0);
    engine::Node* marker = PlotManager::me->node()->find("Mark_Plot");
    ASSERT_NE(marker, nullptr);
    auto press = [&] {
        auto& input = engine->service<engine::Input>();
        input.pushPointer(engine::PointerPhase::Down, {5, 5});
        engine->stepManual(1.0 / 60);
        input.pushPointer(engine::PointerPhase::Up, {5, 5});
        engine->stepManual(1.0 / 60);
    };
    PlotManager::me->ShowOrHideMark_Plot(true, 3);
    press();
    EXPECT_TRUE(marker->activeSelf()) << "a sheet's marker stays";
    PlotManager::me->ShowOrHideMark_Plot(false, -1);
    PlotManager::me->EnableDetectTouch();
    engine->stepManual(1.0 / 60);
    EXPECT_TRUE(marker->activeSelf());
    press();
    EXPECT_FALSE(marker->activeSelf());
    PlotManager::me->ShowOrHideMark_Plot(true, 3);
    press();
    EXPECT_TRUE(marker->activeSelf()) << "the watcher went off with the marker";
}

}  // namespace
