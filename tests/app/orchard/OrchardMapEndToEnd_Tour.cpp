// The orchard tour and the evergreen introduction in the real quillamo
// program, run by script: a learner just off the first-run road follows the
// arrow to the board's info button and walks the tour's thirteen steps; its
// first-time Done button is never shown again, nor the arrow, after a
// restart; the evergreen introduction marks itself read when its button is
// pressed and keeps that across a restart.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "app/onboarding/TurtleIntroSteps.h"
#include "tests/app/orchard/OrchardMapEndToEndFixture.h"

namespace {

using orchard_map_e2e::OrchardMapEndToEnd;

const std::string kTour = "**/Windows/turtleintro/";

void forgetUserValue(const testing_support::AppTestFolder& folder, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "DELETE FROM User WHERE key = ?", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

std::string stepIs(int page) {
    return "expect " + kTour + "**/Step_Text text=" + TurtleIntroSteps::counterText(page) + "\n";
}

TEST_F(OrchardMapEndToEnd, TheTourRunsItsThirteenStepsOnAFirstRunAndNeverOffersItselfAgain) {
    forgetUserValue(folder, "hasShowTurtleIntro");
    std::string tour =
        "expect **/OrchardBoardArrow active\n"
        "tap **/OrchardBoard/SceneInfoButton\n"
        "waitfor " + kTour + "**/NextButton active 5\n"
        "wait 1\n"
        "expect **/OrchardBoardArrow inactive\n"
        "expect " + kTour + "**/DoneButton inactive\n"
        "expect " + kTour + "**/SkipButton active\n" + stepIs(0) +
        // Prev does nothing on the first step; two fast taps on Next move one step.
        "tap " + kTour + "**/PrevButton\nwait 0.1\n" + stepIs(0) +
        "tap " + kTour + "**/NextButton\nwait 0.2\ntap " + kTour + "**/NextButton\nwait 0.8\n" + stepIs(1) +
        // Back and forth over the lock.
        "tap " + kTour + "**/PrevButton\nwait 0.8\n" + stepIs(0) +
        "tap " + kTour + "**/NextButton\nwait 0.8\n" + stepIs(1);
    for (int page = 2; page < TurtleIntroSteps::kTotal; ++page) {
        tour += "tap " + kTour + "**/NextButton\nwait 0.8\n" + stepIs(page);
        const int picture = TurtleIntroSteps::at(page).picture;
        if (picture >= 0) tour += "expect " + kTour + "Pictures/Image_" + std::to_string(picture) + " active\n";
    }
    tour +=
        "wait 0.5\n"
        "expect " + kTour + "**/NextButton inactive\n"
        "expect " + kTour + "**/SkipButton inactive\n"
        "expect " + kTour + "**/DoneButton/Text text=開始遊戲 GO!\n"
        // Prev from the last step brings Next and skip back, then Next returns to it.
        "tap " + kTour + "**/PrevButton\nwait 1\n" + stepIs(11) +
        "expect " + kTour + "**/NextButton active\n"
        "expect " + kTour + "**/SkipButton active\n"
        "expect " + kTour + "**/DoneButton inactive\n"
        "tap " + kTour + "**/NextButton\nwait 1\n" + stepIs(12) +
        "tap " + kTour + "**/DoneButton\nwait 1\n"
        // The orchard is the learner's again: its sheet opens on a tap.
        "expect **/Interface_BottomLeft active\n"
        "tap **/Field/Plot_0/Tile/Green\nwait 1\nexpect **/PlotBottomModal active\n";
    run("tour", tour);
    EXPECT_NE(logOf("tour").find("the orchard tour closes at step 13"), std::string::npos) << logOf("tour");
    EXPECT_EQ(folder.storedUserValue("hasShowTurtleIntro"), "1");

    // The next start neither points at the button nor opens the tour; the
    // button still opens it, skip leaves it at once, and its last step now
    // returns to the game.
    const std::string open = "tap **/OrchardBoard/SceneInfoButton\nwaitfor " + kTour + "**/SkipButton active 5\nwait 1\n";
    std::string again =
        "wait 2\n"
        "expect **/OrchardBoardArrow inactive\n"
        "tap **/Field/Plot_0/Tile/Green\nwait 1\nexpect **/PlotBottomModal active\n" + open +
        "tap " + kTour + "**/NextButton\nwait 0.8\n" + stepIs(1) +
        "tap " + kTour + "**/SkipButton\nwait 1\n"
        "expect **/Interface_BottomLeft active\n" + open;
    for (int page = 1; page < TurtleIntroSteps::kTotal; ++page) again += "tap " + kTour + "**/NextButton\nwait 0.8\n";
    again += stepIs(12) + "wait 0.5\nexpect " + kTour + "**/DoneButton/Text text=回到遊戲\n"
             "tap " + kTour + "**/DoneButton\nwait 1\nexpect **/Interface_BottomLeft active\n";
    run("again", again);
    EXPECT_NE(logOf("again").find("the orchard tour closes at step 2"), std::string::npos);
    EXPECT_EQ(folder.storedUserValue("hasShowTurtleIntro"), "1");
}

TEST_F(OrchardMapEndToEnd, TheEvergreenIntroductionIsReadOnceAndStaysRead) {
    EXPECT_EQ(folder.storedUserValue("hasShowEverGreenIntro"), "");
    run("evergreen",
        "open evergreenintro\n"
        "waitfor **/evergreenintro/**/Yes_Button active 5\n"
        "wait 1\n"
        // A tap beside it leaves it open: only its button marks it read.
        "tap **/evergreenintro/BlackBG\nwait 1\n"
        "expect **/evergreenintro/**/Yes_Button active\n"
        "tap **/evergreenintro/**/Yes_Button\nwait 0.1\n"
        "tap **/Field/Plot_0/Tile/Green\nwait 1\nexpect **/PlotBottomModal active\n");
    EXPECT_EQ(folder.storedUserValue("hasShowEverGreenIntro"), "1");
    run("again", "wait 1\n");
    EXPECT_EQ(folder.storedUserValue("hasShowEverGreenIntro"), "1");
}

}  // namespace
