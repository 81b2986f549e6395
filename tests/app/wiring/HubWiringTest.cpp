// The hub in the wired app: the warm reload after a restore, and the
// voice-pack download dialog reached through the window table.
#include <filesystem>
#include <string>

#include "app/core/DBManager.h"
#include "app/core/Data_Backup.h"
#include "app/core/Data_GameValue.h"
#include "app/core/Data_Plot.h"
#include "app/core/LoadingSceneScript.h"
#include "app/core/LoadingStartScript.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/ValueShowScript.h"
#include "app/sound/DownloadSoundWindow.h"
#include "app/ui/HubService.h"
#include "app/ui/UIController.h"
#include "app/wiring/AppWiring.h"
#include "engine/core/Node.h"
#include "engine/script/ScriptRunner.h"
#include "tests/app/wiring/WiredAppFixture.h"

namespace {

// Drives the wired app frame by frame through two hub flows: a reload after stored data was
// replaced, and the download dialog's open, cancel and reopen. Both tests launch first, since the
// singletons they read exist only in a running app. Direct calls change the state, stepped frames
// let it settle, and a short script then checks the nodes on screen.
class HubWiringTest : public wired_test::WiredAppFixture {
protected:
    void frame() { engine->stepManual(1.0 / 60); }
    // Rounds to whole frames at 60 a second, so 0.3 runs 18 and 0.1 runs 6.
    void step(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine->stepManual(1.0 / 60);
    }
};

TEST_F(HubWiringTest, RestoredPlotsAndFruitShowAfterTheReload) {
    ASSERT_TRUE(launchFinished());
    step(0.3);  // the start loading screen fades out
    EXPECT_EQ(engine->findObjectOfType<LoadingStartScript>(), nullptr);
    ASSERT_NE(PlotManager::me, nullptr);
    const int orchard = Data_Plot::orchard_id;
    ASSERT_GE(orchard, 0);
    // Plot 5 must not start green, or the green found after the reload would prove nothing.
    ASSERT_NE(PlotManager::me->all_plot_datas[5].status, Data_Plot::Green);

    // The restore's own path: the stored rows and game values are replaced.
    Data_Backup backup;
    DataBaseScript::GetBackupData(backup);
    const int64_t due = clock->unixSeconds() + 3600;
    // The row id is the orchard times 100 plus the plot, so plot 5 of orchard 2 would be 205; both
    // times lie ahead of the test clock.
    backup.PutRow({int64_t{orchard * 100 + 5}, int64_t{5}, int64_t{Data_Plot::Green}, int64_t{1}, due, due + 600,
                   int64_t{0}, int64_t{0}, int64_t{0}},
                  Data_Backup::Plot);
    Data_GameValue values;
    values.Currency.fruit[size_t(orchard)] = 4321;
    backup.gameData = values.ToJson();
    std::string error;
    ASSERT_TRUE(DBManager::RestoreData(backup, error)) << error;
    // The restore changes what is stored, while the live plots keep their old state until the hub
    // reloads.
    EXPECT_NE(PlotManager::me->all_plot_datas[5].status, Data_Plot::Green) << "nothing reloaded yet";

    HubService::get().reloadAfterRestore();
    step(0.1);
    // Checked after only 6 frames, while the overlay is still up; the data is read 30 frames
    // later.
    EXPECT_NE(LoadingSceneScript::me, nullptr) << "the orchard loading overlay covers the reload";
    step(0.5);
    EXPECT_EQ(Data_Plot::orchard_id, orchard);
    EXPECT_EQ(PlotManager::me->all_plot_datas[5].status, Data_Plot::Green);
    ASSERT_NE(ValueShowScript::me, nullptr);
    EXPECT_EQ(ValueShowScript::me->shownFruit(), 4321);
    engine::ScriptRunner runner(*engine, *clock);
    // The 3 seconds let the overlay go before the tile and the null pointer are checked.
    ASSERT_TRUE(runner.loadText("wait 3\nexpect **/Field/Plot_5/Tile/Green active\n", "reload"));
    EXPECT_TRUE(runner.run()) << runner.failure();
    EXPECT_EQ(LoadingSceneScript::me, nullptr) << "the overlay is gone";
}

TEST_F(HubWiringTest, DownloadDialogIsAWindowOfTheTableThatTheBackKeyLeavesAlone) {
    ASSERT_TRUE(launchFinished());
    UIController* hub = UIController::me;
    ASSERT_NE(hub, nullptr);
    // Clears windows left from launch, so that the top half and the final count of 1 concern the
    // dialog alone.
    hub->destroyAllWindow();
    step(1);
    HubService::get().openDownloadSound();  // as a sound button's gate asks
    frame();
    engine::Node* dialog = hub->keptDialog(UIController::kDownloadSoundKey);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->getComponent<DownloadSoundWindow>(), nullptr);
    EXPECT_EQ(hub->topHalf(), dialog);
    engine::ScriptRunner runner(*engine, *clock);
    // Cancel hides the node and keeps it, which is why the reopened dialog can be compared with
    // the first pointer; the wait after the back key gives a wrong close time to show.
    ASSERT_TRUE(runner.loadText("expect **/Halves/downloadsound active\n"
                                "key back\nwait 0.5\n"
                                "expect **/Halves/downloadsound active\n"
                                "tap **/downloadsound/**/CancelButton\nwait 0.5\n"
                                "expect **/Halves/downloadsound inactive\n"
                                "open downloadsound\nwait 0.2\n"
                                "expect **/Halves/downloadsound active\n",
                                "download"));
    EXPECT_TRUE(runner.run()) << runner.failure();
    EXPECT_EQ(hub->halfGO_count(), 1);
    EXPECT_EQ(hub->keptDialog(UIController::kDownloadSoundKey), dialog) << "one dialog for the run";
}

}  // namespace
