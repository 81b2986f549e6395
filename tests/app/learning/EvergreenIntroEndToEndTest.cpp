// The evergreen introduction in the wired app, driven through the screen: a
// learner waters a level-6 plot to evergreen, the introduction shows after
// the session (behind the day's check-in) and its button marks it read in the
// store, which the next start loads: a second orchard's first evergreen does
// not bring it back.
#include <string>

#include "app/core/Data_Plot.h"
#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/learning/CourseWindow.h"
#include "app/orchard/PlotManager.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/UIController.h"
#include "engine/core/Node.h"
#include "tests/app/learning/PlayedSessionFixture.h"

namespace {

class EvergreenIntroEndToEnd : public learning_test::PlayedSessionTest {
protected:
    void SetUp() override {
        WiredAppFixture::SetUp();
        loadTerms({"learning.json", "time_units.json", "words-00.json", "words-01.json", "orchard_tour.json"});
        ASSERT_TRUE(launch()->Finished());
        for (const char* key : {"hasShowStartIntro", "hasShowTurtleIntro"}) DataBaseScript::SaveUserValue(key, "1", false);
        // A dry plot one watering short of evergreen.
        const std::string dry = std::to_string(clock->unixSeconds() - 3600);
        DataBaseScript::sqlLiteActionTransNonQuery("INSERT OR REPLACE INTO PlotDataRecord VALUES (0, 0, 2, 6, " + dry +
                                                   ", 0, 0, 0, 0)");
        restart();
    }
    void restart() {
        relaunch();
        install();
        DataBaseStartup* db = launch();
        ASSERT_TRUE(db && db->Finished()) << (db ? db->InitializationFailurePoint : "no start-up");
        closeHalves();
    }
    // Waters plot 0 of the orchard on screen with every answer right, up to the result page's End.
    void waterToEvergreen() {
        ASSERT_TRUE(script("tap **/Field/Plot_0/Tile/Yellow\nwait 1.5\n"
                           "tap **/PlotBottomModal/Button_1\nwait 1\nexpect **/course active\n"
                           // The last watering asks first whether to begin.
                           "tap **/course/**/StartButton\nwait 1\n"));
        EXPECT_TRUE(answerAll(0).empty());
        finishSession();
        EXPECT_EQ(PlotManager::me->all_plot_datas[0].status, Data_Plot::Blue);
    }
    std::string stored(const std::string& key) {
        std::string v;
        DataBaseScript::sqlLiteActionTrans("SELECT value FROM User WHERE key = ?", {key}, [&](SqlReader& r) {
            if (r.Read()) v = r.GetString(0);
        });
        return v;
    }
    // The session's popups open in turn (the day's check-in first); true when
    // the introduction is the one on top, the others closed as a learner would.
    bool introAmongPopups() {
        for (int i = 0; i < 12; ++i) {
            step(60);
            if (introShown()) return true;
            engine::Node* top = UIController::me->topHalf();
            if (!top) continue;
            if (auto* h = top->getComponent<HalfWindowScript>()) h->CloseWindow();
            else UIController::me->destroyHalf();
        }
        return false;
    }
    bool introShown() const {
        engine::Node* top = UIController::me->topHalf();
        return top && top->name() == "evergreenintro" && top->activeInHierarchy();
    }
};

TEST_F(EvergreenIntroEndToEnd, ShowsAfterTheFirstEvergreenAndStaysReadAfterARestart) {
    ASSERT_EQ(Data_Plot::orchard_id, 0);
    waterToEvergreen();
    ASSERT_TRUE(introAmongPopups()) << "the introduction follows the session";
    EXPECT_EQ(stored("hasShowEverGreenIntro"), "");
    ASSERT_TRUE(script("wait 1\ntap **/evergreenintro/**/Yes_Button\nwait 0.1\n"));
    EXPECT_FALSE(introShown()) << "gone at once";
    EXPECT_EQ(stored("hasShowEverGreenIntro"), "1");

    // The next start, in the second orchard, knows it was read: that orchard's
    // first evergreen queues it no more. The day's check-in, left with its
    // fruit, comes back at the start and is closed before the plot is tapped.
    DataBaseScript::SaveUserValue("startOrchardID", "1", false);
    DataBaseScript::sqlLiteActionTransNonQuery("INSERT OR REPLACE INTO PlotDataRecord VALUES (100, 0, 2, 6, " +
                                               std::to_string(clock->unixSeconds() - 3600) + ", 0, 0, 0, 0)");
    restart();
    EXPECT_TRUE(GameManager::hasShowEverGreenIntro);
    EXPECT_FALSE(introShown());
    ASSERT_EQ(Data_Plot::orchard_id, 1);
    waterToEvergreen();
    EXPECT_FALSE(introAmongPopups()) << "read once, it does not come back for another orchard";
    EXPECT_EQ(row("SELECT status FROM PlotDataRecord WHERE db_id = 100", 1), std::vector<int64_t>{Data_Plot::Blue});
}

}  // namespace
