// The wired app on a manual clock: the main scene with the hub, the orchard
// and sound, started in a private data folder with the real hooks installed.
#include <filesystem>
#include <string>

#include "app/core/Data_Plot.h"
#include "app/orchard/PlotManager.h"
#include "app/sound/SoundManager.h"
#include "app/ui/Half_SureToQuit.h"
#include "app/ui/UIController.h"
#include "app/wiring/AppWiring.h"
#include "engine/core/Node.h"
#include "engine/script/ScriptRunner.h"
#include "tests/app/wiring/WiredAppFixture.h"

namespace {

class WiredAppTest : public wired_test::WiredAppFixture {
protected:
    engine::Node* plot(int id) {
        if (!PlotManager::me) return nullptr;
        return PlotManager::me->node()->find("Plot_" + std::to_string(id));
    }
};

TEST_F(WiredAppTest, FirstStartReachesCompleteWithTheHubSoundAndAHundredActivePlots) {
    DataBaseStartup* db = launch();
    ASSERT_NE(db, nullptr);
    EXPECT_FALSE(db->Failed()) << db->InitializationFailureType << " at " << db->InitializationFailurePoint;
    EXPECT_EQ(db->InitializationStage, "complete");
    EXPECT_NE(UIController::me, nullptr);
    EXPECT_TRUE(SoundManager::me);
    ASSERT_NE(PlotManager::me, nullptr);
    EXPECT_FALSE(PlotManager::isLoadingStart());
    for (int i = 0; i < 100; ++i) {
        engine::Node* n = plot(i);
        ASSERT_NE(n, nullptr) << "Plot_" << i;
        EXPECT_TRUE(n->activeInHierarchy()) << "Plot_" << i;
    }
    EXPECT_EQ(plot(100), nullptr);
    EXPECT_EQ(Data_Plot::orchard_id, GameManager::startOrchardID);
}

TEST_F(WiredAppTest, TheOrchardCountersReplaceTheHubsAndOpenTheirInfo) {
    ASSERT_TRUE(launch()->Finished());
    UIController::me->destroyAllWindow();
    for (int i = 0; i < 60; ++i) engine->stepManual(1.0 / 60);
    engine::ScriptRunner runner(*engine, *clock);
    ASSERT_TRUE(runner.loadText("expect **/Interface/Values inactive\n"
                                "tap **/OrchardOverlay/Values/Panel\n"
                                "wait 1\n",
                                "counters"));
    EXPECT_TRUE(runner.run()) << runner.failure();
    ASSERT_NE(UIController::me->topHalf(), nullptr);
    EXPECT_EQ(UIController::me->topHalf()->name(), "info_seedandfruit");
}

TEST_F(WiredAppTest, ReturningStartShowsASownPlotThatDriesOnceAwayPastItsDeadline) {
    ASSERT_TRUE(launch()->Finished());
    // A returning learner: first-run road done, plot 2 sown, water due in an hour.
    DataBaseScript::SaveUserValue("hasShowStartIntro", "1", false);
    const int orchard = Data_Plot::orchard_id;
    ASSERT_GE(orchard, 0);
    // The next launch's clock starts a day later; water is due an hour after it.
    const int64_t deadline = clock->unixSeconds() + 86400 + 3600;
    ASSERT_EQ(DataBaseScript::sqlLiteActionTransNonQuery(
                  "INSERT OR REPLACE INTO PlotDataRecord VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)",
                  {int64_t{orchard * 100 + 2}, int64_t{2}, int64_t{Data_Plot::Green}, int64_t{1}, deadline,
                   deadline + 600, int64_t{0}, int64_t{0}}),
              1);
    relaunch();
    AppWiring::install();
    CloudTransport::install(nullptr);
    DataBaseStartup* db = launch();
    ASSERT_TRUE(db && db->Finished()) << (db ? db->InitializationFailurePoint : "no start-up");
    EXPECT_TRUE(GameManager::hasShowStartIntro);
    ASSERT_NE(plot(2), nullptr);
    EXPECT_TRUE(plot(2)->activeInHierarchy());
    EXPECT_EQ(PlotManager::me->all_plot_datas[2].status, Data_Plot::Green);

    // Away past the deadline: the tile shows dry, and a tap on it in the hub's
    // tree reaches the orchard and opens the plot sheet.
    engine::ScriptRunner runner(*engine, *clock);
    ASSERT_TRUE(runner.loadText("expect **/Field/Plot_2/Tile/Green active\n"
                                "away 3660\n"
                                "wait 1\n"
                                "expect **/Field/Plot_2/Tile/Yellow active\n"
                                "tap **/Field/Plot_2/Tile/Yellow\n"
                                "wait 1\n"
                                "expect **/PlotBottomModal active\n",
                                "away"));
    EXPECT_TRUE(runner.run()) << runner.failure();
    EXPECT_EQ(PlotManager::me->all_plot_datas[2].status, Data_Plot::Yellow);
}

TEST_F(WiredAppTest, BackKeyAsksToQuitOnceAndNotOverAnotherDialog) {
    ASSERT_TRUE(launchFinished());
    engine::ScriptRunner runner(*engine, *clock);
    ASSERT_TRUE(runner.loadText("wait 2\n"
                                "key back\n"
                                "wait 1\n"
                                "expect **/suretoquit active\n"
                                "key back\n"
                                "wait 1\n",
                                "back"));
    EXPECT_TRUE(runner.run()) << runner.failure();
    EXPECT_EQ(Half_SureToQuit::type(), 3);
    // The dialog already open: the second press opened no second one.
    EXPECT_EQ(UIController::me->halfGO_count(), 1);
}

}  // namespace
