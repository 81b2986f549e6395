#include <gtest/gtest.h>

#include "FakePets.h"
#include "OrchardFixture.h"
#include "app/orchard/ValueShowScript.h"
#include "app/core/StoreClock.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"

using orchard_test::OrchardTest;

namespace {

constexpr int64_t S = store_test::kStart;
constexpr int64_t H = 3600;

TEST_F(OrchardTest, StartUpShowsEveryStatusAndArmsTheEarliestTimers) {
    plotRow(0, 3, 1, 1, S + 100, S + 50, 0, 0);     // green, fruit in 50 s, dries in 100 s
    plotRow(0, 4, 1, 1, S + 100, 0, 0, 0);          // green, same deadline
    plotRow(0, 10, 3, 7, S - 5 * H, 0, 1, S - H);   // evergreen with a ripe fruit
    plotRow(0, 11, 2, 3, S - 2 * H, 0, 0, 0);       // dry
    engine::Log::Capture cap;
    open(0);
    for (int i = 0; i < 100; ++i) ASSERT_NE(tile(i), nullptr) << i;
    const struct {
        int plot, status;
        bool fruit;
    } shown[] = {{0, 0, false}, {3, 1, false}, {10, 3, true}, {11, 2, false}};
    for (const auto& s : shown) {
        EXPECT_EQ(tile(s.plot)->shownStatus(), s.status) << s.plot;
        EXPECT_EQ(tile(s.plot)->fruitShown(), s.fruit) << s.plot;
    }
    // Equal deadlines: the lower plot id is armed.
    EXPECT_EQ(pm->waterTimerPlot(), 3);
    EXPECT_EQ(pm->fruitTimerPlot(), 3);
    EXPECT_TRUE(cap.contains("[PlotManager] UpdateLastWaterTimer:3"));

    // The fruit shows two seconds after it is due and keeps its scheduled time.
    run(53);
    EXPECT_TRUE(tile(3)->fruitShown());
    EXPECT_EQ(pm->all_plot_datas[3].fruit_show_timestamp, S + 50);
    EXPECT_EQ(storedRow(0, 3)[1], 1);
    EXPECT_EQ(pm->fruitTimerPlot(), -1);

    // Plot 3 dries; its effect's end arms plot 4, which dries next.
    run(50);
    EXPECT_EQ(pm->all_plot_datas[3].status, Data_Plot::Yellow);
    EXPECT_EQ(pm->all_plot_datas[4].status, Data_Plot::Yellow);
    run(2);
    EXPECT_EQ(tile(3)->shownStatus(), 2);
    EXPECT_EQ(tile(4)->shownStatus(), 2);
    EXPECT_EQ(storedRow(0, 4)[0], 2);
    EXPECT_EQ(pm->waterTimerPlot(), -1);

    // The 5 s upload tick runs the upload and the survey steps.
    EXPECT_GT(orchardHooks->uploads, 10);
    EXPECT_EQ(orchardHooks->uploads, orchardHooks->surveys);
}

TEST_F(OrchardTest, ResumeAfterTimeAwayDriesAndKeepsAPausedUpload) {
    plotRow(0, 7, 1, 2, S + 20 * H, S + 5 * H, 0, 0);
    open(0);
    EXPECT_EQ(tile(7)->shownStatus(), 1);
    pm->PauseOrResumeRealtimeBackupTimer(true);
    const int uploads = orchardHooks->uploads;
    // Thirty hours away: the deadline passed ten hours ago.
    clock->advanceDeviceClock(30 * H);
    pm->Initialize(0);
    EXPECT_EQ(tile(7)->shownStatus(), 2);
    EXPECT_TRUE(tile(7)->fruitShown());  // the fruit due before the deadline
    EXPECT_EQ(storedRow(0, 7), (std::vector<int64_t>{2, 1, 0}));
    run(12);
    EXPECT_EQ(orchardHooks->uploads, uploads);
    EXPECT_TRUE(pm->uploadPaused());
    pm->PauseOrResumeRealtimeBackupTimer(false);
    run(6);
    EXPECT_EQ(orchardHooks->uploads, uploads + 1);
}

TEST_F(OrchardTest, TapHarvestsRipeFruitOrOpensTheSheet) {
    plotRow(0, 10, 3, 7, S - 5 * H, 0, 1, S - H);
    plotRow(0, 12, 1, 2, S + 25 * H, S + H, 0, 0);
    open(0);
    engine::ui::PointerEvent e;
    const int64_t tapped = StoreClock::now();
    tile(10)->onPointerClick(e);
    // Stored before the flight lands.
    EXPECT_EQ(DBManager::GetFruit(0), 10);
    EXPECT_EQ(storedRow(0, 10), (std::vector<int64_t>{3, 0, tapped + Data_Plot::kFruitCycle}));
    EXPECT_EQ(ValueShowScript::me->shownFruit(), 0);
    // A ring spreads at the counter as the icons land, and is put away after the last.
    engine::Node* ring = ValueShowScript::me->node()->find("LandingRing");
    ASSERT_NE(ring, nullptr);
    bool ringSeen = false;
    for (int i = 0; i < 30; ++i) {
        run(0.1);
        ringSeen = ringSeen || ring->activeSelf();
    }
    EXPECT_TRUE(ringSeen);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_EQ(ValueShowScript::me->shownFruit(), 10);
    EXPECT_EQ(ValueShowScript::me->inFlight(), 0);
    DBManager::Reset();
    DBManager::InitDB();
    EXPECT_EQ(DBManager::GetFruit(0), 10);
    EXPECT_EQ(orchardHooks->effects.front(), "pop_cork4");

    // No fruit: the sheet opens on that plot; a drag never taps.
    engine::ui::PointerEvent drag;
    drag.dragging = true;
    tile(12)->onPointerClick(drag);
    EXPECT_EQ(PlotBottomModalScript::focus_plot_id(), -1);
    tile(12)->onPointerClick(e);
    EXPECT_EQ(PlotBottomModalScript::focus_plot_id(), 12);
    auto* sheet = PlotBottomModalScript::me;
    EXPECT_EQ(sheet->countdown().remaining(), S + 25 * H - StoreClock::now());
    EXPECT_TRUE(sheet->actionButton(3)->node()->activeSelf());
    EXPECT_FALSE(sheet->actionButton(1)->node()->activeSelf());
}

TEST_F(OrchardTest, AreaHarvestWithWorkingTurtles) {
    auto pets = std::make_shared<orchard_test::FakePets>();
    pets->now = S;
    for (int kind : {PetManager::Pet_Land, PetManager::Pet_Fertilizer, PetManager::Pet_Time}) pets->works(kind, S + H);
    PetManager::install(pets);
    // Fruit at the corner, inside its clipped 3 x 3 square, and just outside it.
    for (int id : {0, 22, 42, 3, 60}) plotRow(0, id, 3, 7, S - H, 0, 1, S - H);
    open(0);
    engine::ui::PointerEvent e;
    const int64_t tapped = StoreClock::now();
    tile(0)->onPointerClick(e);
    EXPECT_EQ(DBManager::GetFruit(0), 36);
    for (int id : {0, 22, 42}) EXPECT_EQ(storedRow(0, id), (std::vector<int64_t>{3, 0, tapped + 41400})) << id;
    for (int id : {3, 60}) EXPECT_EQ(storedRow(0, id)[1], 1) << id;
    // The square shows for a second.
    EXPECT_TRUE(pm->markFieldShown());
    run(1.2);
    EXPECT_FALSE(pm->markFieldShown());
}

TEST_F(OrchardTest, AHarvestTheStoreRefusesLeavesTheFruitOnItsPlots) {
    // The plot rows cannot be written (as on a full disk): neither the plots
    // nor the fruit may change, for one tap nor for the land turtle's square.
    for (int id : {0, 22, 55}) plotRow(0, id, 3, 7, S - H, 0, 1, S - H);
    open(0);
    exec("CREATE TRIGGER refuse_plots BEFORE INSERT ON PlotDataRecord BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto pets = std::make_shared<orchard_test::FakePets>();
    pets->now = StoreClock::now();
    PetManager::install(pets);
    engine::ui::PointerEvent e;
    const struct {
        const char* what;
        int tapped;
        std::vector<int> plots;
    } cases[] = {{"one plot", 55, {55}}, {"area harvest", 0, {0, 22}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tapped == 0) pets->works(PetManager::Pet_Land, pets->now + H);
        orchardHooks->messages.clear();
        engine::Log::Capture cap;
        tile(c.tapped)->onPointerClick(e);
        EXPECT_TRUE(cap.contains("not stored: a write inside it failed"));
        EXPECT_EQ(DBManager::GetFruit(0), 0);
        for (int id : c.plots) {
            EXPECT_EQ(storedRow(0, id)[1], 1) << id;
            EXPECT_EQ(pm->all_plot_datas[id].has_fruit, 1) << id;
            EXPECT_TRUE(tile(id)->fruitShown()) << id;
            EXPECT_FALSE(tile(id)->isShowEffect) << id;
        }
        ASSERT_EQ(orchardHooks->messages.size(), 1u);
        EXPECT_EQ(orchardHooks->messages[0], engine::Localization::get("Orchard/HarvestNotSaved"));
        run(3);
        EXPECT_EQ(ValueShowScript::me->inFlight(), 0);
        EXPECT_EQ(ValueShowScript::me->shownFruit(), 0);
    }
    // With the store writable again the same fruit is there to harvest.
    exec("DROP TRIGGER refuse_plots");
    tile(0)->onPointerClick(e);
    EXPECT_EQ(DBManager::GetFruit(0), 20);
    EXPECT_EQ(storedRow(0, 22)[1], 0);
}

TEST_F(OrchardTest, SheetCountdownDriesItsPlotOnceAndTheWaterTimerWaits) {
    plotRow(0, 5, 1, 2, S + 3, 0, 0, 0);
    open(0);
    engine::ui::PointerEvent e;
    tile(5)->onPointerClick(e);
    ASSERT_EQ(PlotBottomModalScript::focus_plot_id(), 5);
    // The water timer fires at +5 s; the countdown already dried the plot at +3 s.
    engine::Log::Capture cap;
    run(8);
    EXPECT_EQ(pm->all_plot_datas[5].status, Data_Plot::Yellow);
    EXPECT_EQ(storedRow(0, 5)[0], 2);
    EXPECT_EQ(PlotBottomModalScript::focus_plot_id(), -1);
    EXPECT_EQ(tile(5)->shownStatus(), 2);
}

TEST_F(OrchardTest, TurtleTickHarvestsWithFlightsAtHomeAndSilentlyElsewhere) {
    for (bool home : {false, true}) {
        SCOPED_TRACE(home ? "home screen" : "away from home");
        auto pets = std::make_shared<orchard_test::FakePets>();
        pets->now = StoreClock::now();
        pets->works(PetManager::Pet_God, pets->now + 10 * H);
        PetManager::install(pets);
        orchardHooks->homeBar = home;
        orchardHooks->messages.clear();
        DBManager::SetFruit(0, 0);
        DBManager::Save();
        plotRow(0, 8, 3, 7, S - H, StoreClock::now() + 40 * H, 0, 0);
        if (!pm) open(0);
        else pm->Initialize(0);
        // A fruit ripened just now: the turtle takes it an hour later.
        pm->all_plot_datas[8].AddFruit(true, StoreClock::now());
        run(31);
        EXPECT_EQ(DBManager::GetFruit(0), 0);
        clock->advanceDeviceClock(H);
        run(30);
        EXPECT_EQ(storedRow(0, 8)[1], 0);
        // What the next run reads back.
        DBManager::Reset();
        DBManager::InitDB();
        EXPECT_EQ(DBManager::GetFruit(0), 10);
        // Away from home the harvest is told in a message instead of flights.
        EXPECT_EQ(orchardHooks->messages.size(), home ? 0u : 1u);
    }
}

}  // namespace

namespace {

TEST_F(OrchardTest, StartUpWaitsAtMostSixSecondsForTheBackgrounds) {
    plotRow(2, 9, 3, 7, S - H, 0, 1, S - H);
    scene = OrchardScene::build();
    pm = scene.manager;
    pm->Initialize(0);
    engine->stepManual(0.05);
    // A second call while the tiles are still being made only switches the records.
    pm->Initialize(2);
    EXPECT_TRUE(pm->isCreatingPlots);
    EXPECT_EQ(pm->all_plot_datas[9].has_fruit, 1);
    double waited = 0;
    engine::Log::Capture cap;
    while (PlotManager::isLoadingStart() && waited < 10) {
        engine->stepManual(0.05);
        waited += 0.05;
    }
    EXPECT_FALSE(PlotManager::isLoadingStart());
    // About a second of tile creation (a frame every fifth tile), then six seconds.
    EXPECT_GT(waited, 6.5);
    EXPECT_LT(waited, 7.5);
    EXPECT_EQ(PlotManager::loadingNum(), 3);
    EXPECT_TRUE(cap.contains("not ready after 6 s"));
    EXPECT_TRUE(tile(9)->fruitShown());
}

}  // namespace
