// A turtle's sheet and its game in the real quillamo program, run by script
// over a prepared data folder (the rock-paper-scissors turtle at half energy,
// 1,200 fruit): a tap on the turtle opens its sheet, three taps of feeding
// fill it (fruit spent, energy stored), its game is played to a win with
// paper (which never loses), a treasure box is picked (its fruit stored), a
// second win that day pays none, and a restart keeps the energy.
#include <set>

#include "tests/app/pets/PetsEndToEndFixture.h"

namespace {

constexpr int kFruit = 1200;

const std::string kSheet = "**/TurtleBottomModal/";
const std::string kGame = "**/rps/";

// Paper until the turtle shows rock: each round a win or a tie (another try).
std::string playToAWin() {
    std::string s;
    for (int round = 0; round < 24; ++round)
        s += "tapif " + kGame + "**/Button3\nwait 0.6\ntapif " + kGame + "**/AgainButton\nwait 0.8\n";
    return s + "expect " + kGame + "**/CorrectGO active\n";
}

TEST_F(PetsEndToEnd, TheSheetFeedsTheTurtleAndItsGamePaysOneTreasureADay) {
    // The rock-paper-scissors turtle fed halfway on (2, -1), the farmer hungry since yesterday on (5, -3).
    sql("INSERT INTO PetDataRecord VALUES (3, 12, " + std::to_string(kNow) + ", 0, 0, '', 0), (5, 0, " +
        std::to_string(kNow - 90000) + ", 0, 0, '', 0);");
    preferences(R"({"data":"{\"Currency\":{\"seed\":50,\"fruit\":[1200]}}","TurtleCells":"3:2,-1;5:5,-3"})");
    std::string s;
    // The sheet for the tapped turtle.
    s += "tap **/Turtles/Turtle_3/Hit\nwait 0.8\n";
    s += "expect " + kSheet + "NameText text=猜拳龜\n";
    s += "expect " + kSheet + "BarText text=能量：12/24\n";
    s += "expect " + kSheet + "ActivityButton_Grey active\nexpect " + kSheet + "PrevButton active\n";
    // Fed 5, 5 and 2: full, the feeding button grey, the game open to it.
    s += "expect " + kSheet + "FeedButton/Text text=X 5\n";
    s += "tap " + kSheet + "FeedButton\nwait 0.5\ntap " + kSheet + "FeedButton\nwait 0.5\n";
    s += "expect " + kSheet + "FeedButton/Text text=X 2\ntap " + kSheet + "FeedButton\nwait 0.5\n";
    s += "expect sound cronch played 3\n";
    s += "expect " + kSheet + "BarText text=能量：24/24\nexpect " + kSheet + "FeedGreyButton active\n";
    s += "expect " + kSheet + "ActivityButton active\nexpect " + kSheet + "ActivityButton/DoneMark inactive\n";
    // Its game, to a win: the reward waits behind Get reward, then a box.
    s += "tap " + kSheet + "ActivityButton\nwait 1.5\nexpect " + kGame + "Window/Title text=猜拳\n";
    s += playToAWin();
    s += "expect " + kGame + "**/GetRewardButton active\nexpect " + kGame + "**/CloseButton_Success inactive\n";
    s += "tap " + kGame + "BlackBG\nwait 0.5\nexpect " + kGame + "**/GetRewardButton active\n";  // the backdrop keeps it
    s += "tap " + kGame + "**/GetRewardButton\nwait 1.2\n";
    s += "expect " + kGame + "**/Treasure/SelectText text=選一個寶箱吧！\n";
    s += "tap " + kGame + "**/Treasure/Box1\nwait 2.5\n";
    s += "expect sound upgrade played 1\n";
    s += "expect " + kGame + "**/Treasure/Amount0 active\nexpect " + kGame + "**/Treasure/Amount2 active\n";
    s += "expect " + kGame + "**/CloseButton_Success active\n";
    // The window closes and the turtle has its win effect, which takes no taps.
    s += "tap " + kGame + "**/CloseButton_Success\nwait 5\n";
    // A second win that day: the close button, no reward.
    s += "tap **/Turtles/Turtle_3/Hit\nwait 0.8\n";
    s += "expect " + kSheet + "ActivityButton/DoneMark active\n";
    s += "tap " + kSheet + "ActivityButton\nwait 1.5\n" + playToAWin();
    s += "expect " + kGame + "**/GetRewardButton inactive\nexpect " + kGame + "**/CloseButton_Success active\n";
    s += "tap " + kGame + "**/CloseButton_Success\nwait 2\n";
    run("sheet", s);

    const auto row = petRow(3);
    ASSERT_FALSE(row.empty()) << logOf("sheet");
    EXPECT_EQ(row.at("satiety_val"), 24);
    EXPECT_GE(row.at("play_timestamp"), kNow);
    // Twelve fruit fed, one box's amount paid, once.
    const int paid = folder.storedFruit(0) - (kFruit - 12);
    EXPECT_TRUE((std::set<int>{25, 50, 100}).count(paid)) << "paid " << paid << "\n" << logOf("sheet");

    // A restart keeps the energy and the day's play.
    run("again", "tap **/Turtles/Turtle_3/Hit\nwait 0.8\n"
                 "expect " + kSheet + "BarText text=能量：24/24\n"
                 "expect " + kSheet + "ActivityButton/DoneMark active\n");
    EXPECT_EQ(petRow(3).at("satiety_val"), 24);
}

}  // namespace
