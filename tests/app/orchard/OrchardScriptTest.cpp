// Scripted runs over prepared orchard data: what the learner sees after time
// away, a tap on a ripe fruit and a tap on a plot without one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "OrchardFixture.h"
#include "app/core/StoreClock.h"
#include "app/orchard/FieldProgressScript.h"
#include "app/orchard/OrchardCamera.h"
#include "engine/ui/Button.h"
#include "engine/locale/Localization.h"
#include "engine/render/Display.h"
#include "engine/script/ScriptRunner.h"

using orchard_test::OrchardTest;

namespace {

constexpr int64_t S = store_test::kStart;
constexpr int64_t H = 3600;

TEST_F(OrchardTest, ScriptedAwayHarvestAndSheet) {
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    const std::string assets = a ? a : "assets";
    engine::Localization::loadFile(assets + "/terms/orchard.json");
    engine::Localization::setCurrentLanguage("zh-TW");
    ASSERT_TRUE(engine::Display::get().open({true, 414, 896, "script"}));
    plotRow(0, 0, 1, 1, S + H, 0, 0, 0);
    plotRow(0, 1, 3, 7, S - H, 0, 1, S - H);
    plotRow(0, 2, 1, 2, S + 25 * H, S + 20 * H, 0, 0);
    open(0);
    engine::ScriptRunner runner(*engine, *clock);
    ASSERT_TRUE(runner.loadFile(std::string(QUILLAMO_ORCHARD_SCRIPTS) + "/orchard_away_and_harvest.txt"));
    EXPECT_TRUE(runner.run()) << runner.failure();
    // The user database says what the screen showed.
    EXPECT_EQ(storedRow(0, 0)[0], 2);
    EXPECT_EQ(storedRow(0, 1)[1], 0);
    DBManager::Reset();
    DBManager::InitDB();
    EXPECT_EQ(DBManager::GetFruit(0), 10);
}

}  // namespace

namespace {

TEST_F(OrchardTest, DragPansWithinBoundsAndIsNeverATap) {
    ASSERT_TRUE(engine::Display::get().open({true, 414, 896, "script"}));
    open(0);
    auto* cam = OrchardCamera::me;
    ASSERT_NE(cam, nullptr);
    engine->stepManual(1.0 / 60);
    const float start = cam->position().x;
    engine::ScriptRunner runner(*engine, *clock);
    ASSERT_TRUE(runner.loadText("drag **/Field/Plot_3/Tile/Brown -120 0\nwait 0.5\n", "pan"));
    ASSERT_TRUE(runner.run()) << runner.failure();
    EXPECT_LT(cam->position().x, start);
    EXPECT_EQ(PlotBottomModalScript::focus_plot_id(), -1);  // the press moved: no sheet
    // Far past the right end: the last column stops at the edge.
    cam->panBy({-1e6f, 0});
    const float end = cam->position().x;
    cam->panBy({-500, 0});
    EXPECT_FLOAT_EQ(cam->position().x, end);
    cam->panBy({1e6f, 0});
    EXPECT_FLOAT_EQ(cam->position().x, start);
    // Off during an effect.
    OrchardCamera::SetTouch(false);
    cam->panBy({-300, 0});
    EXPECT_FLOAT_EQ(cam->position().x, start);
}

}  // namespace

namespace {

TEST_F(OrchardTest, SheetClosesOnADragOrATapElsewhere) {
    ASSERT_TRUE(engine::Display::get().open({true, 414, 896, "script"}));
    plotRow(0, 2, 1, 2, S + 25 * H, 0, 0, 0);
    open(0);
    engine::ScriptRunner runner(*engine, *clock);
    ASSERT_TRUE(runner.loadText(
        "tap **/Field/Plot_2/Tile/Green\nwait 0.5\n"
        // Its own tile again: nothing changes.
        "tap **/Field/Plot_2/Tile/Green\nwait 0.5\n",
        "sheet"));
    ASSERT_TRUE(runner.run()) << runner.failure();
    EXPECT_EQ(PlotBottomModalScript::focus_plot_id(), 2);
    // Another plot without fruit refills the open sheet: an unsown plot at level 0.
    engine::ScriptRunner refill(*engine, *clock);
    ASSERT_TRUE(refill.loadText("tap **/Field/Plot_4/Tile/Brown\nwait 0.5\n", "refill"));
    ASSERT_TRUE(refill.run()) << refill.failure();
    EXPECT_EQ(PlotBottomModalScript::focus_plot_id(), 4);
    auto* progress = PlotBottomModalScript::me->node()->getComponentInChildren<FieldProgressScript>();
    EXPECT_FALSE(progress->stepDone(0));
    EXPECT_EQ(progress->signStep(), 0);
    EXPECT_TRUE(PlotBottomModalScript::me->actionButton(0)->node()->activeSelf());
    // A drag of the orchard closes it.
    engine::ScriptRunner drag(*engine, *clock);
    ASSERT_TRUE(drag.loadText("drag **/Field/Plot_6/Tile/Brown -200 0\nwait 0.5\nexpect **/PlotBottomModal inactive\n", "drag"));
    EXPECT_TRUE(drag.run()) << drag.failure();
    EXPECT_EQ(PlotBottomModalScript::focus_plot_id(), -1);
}

}  // namespace
