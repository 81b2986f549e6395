// The turtles' word games in the real quillamo program, run by script over a
// prepared data folder with fruit: the idiom, slang, sentence, spelling and
// part-of-speech turtles, full, each open their game from their sheet (a tap
// on the turtle, then its play button), each game is played once to a win,
// and each first win of the day pays a box of the treasure; a second win that
// day pays none.
#include "tests/app/pets/PetsEndToEndFixture.h"

namespace {

// The game of turtle `pet`, opened from its sheet.
std::string openGame(int pet) {
    return "tap **/Turtles/Turtle_" + std::to_string(pet) +
           "/Hit\nwait 0.8\nexpect **/TurtleBottomModal/ActivityButton active\n"
           "tap **/TurtleBottomModal/ActivityButton\n";
}

// One game of turtle `pet` in window `key`, won by `answer` (script lines),
// then the treasure's middle box picked and the window closed.
std::string winAndPick(int pet, const std::string& key, const std::string& answer) {
    const std::string w = "**/" + key + "/**/";
    return openGame(pet) + "waitfor " + w + "GAME active 5\n" + "wait 1.6\n" + answer + "waitfor " + w +
           "GetRewardButton active 5\n" + "expect " + w + "CloseButton_Success inactive\n" + "wait 0.5\n" + "tap " + w +
           "GetRewardButton\n" + "waitfor " + w + "Treasure/Box1 active 3\n" + "wait 0.8\n" + "tap " + w +
           "Treasure/Box1\n" + "waitfor " + w + "CloseButton_Success active 5\n" + "wait 0.5\n" + "tap " + w +
           "CloseButton_Success\n" + "wait 4\n";
}

TEST_F(PetsEndToEnd, EachWordGameWonOncePaysTheDaysTreasureAndASecondWinNone) {
    const std::string now = std::to_string(kNow);
    // "guess" (5) studied yesterday: the spelling and sentence turtles' word of the day.
    sql("INSERT INTO LearningRecord VALUES (5, 0, 1, 0, 0, " + std::to_string(kNow - 86400) +
        ");"
        "INSERT INTO PetDataRecord VALUES (0, 24, " +
        now + ", 0, 0, '', 0), (1, 24, " + now + ", 0, 0, '5', " + now + "), (2, 24, " + now +
        ", 0, 0, '', 0), (4, 24, " + now + ", 0, 0, '', 0), (11, 24, " + now + ", 0, 0, '5', " + now + ");");
    preferences(
        R"({"data":"{\"Currency\":{\"seed\":50,\"fruit\":[500]}}","TurtleCells":"0:3,-2;1:6,-3;2:5,-1;4:2,-1;11:4,-3"})");
    const std::string right = "tap **/CorrectButton\n";
    const std::string spell =
        "expect **/spelling/**/SpellingQuestion active\n"
        "tapon **/spelling/**/Keys/Buttons/*/Button u\n"
        "tapon **/spelling/**/Keys/Buttons/*/Button e\n"
        "tapon **/spelling/**/Keys/Buttons/*/Button s\n"
        "tapon **/spelling/**/Keys/Buttons/*/Button s\n";
    run("play",
        "wait 1\n"
        "expect **/Values/FruitText text=500\n"
            // The sentence: "Can you ______ how old I am?"
            + winAndPick(11, "idiom_slang", "expect **/idiom_slang/**/SentenceText active\n" + right) +
            winAndPick(0, "idiom_slang", "expect **/idiom_slang/**/Title text=片語龜\n" + right) +
            winAndPick(4, "idiom_slang", "expect **/idiom_slang/**/Title text=流行語龜\n" + right) +
            winAndPick(2, "part", right) + winAndPick(1, "spelling", spell));
    // Five boxes of 25, 50 or 100 fruit, stored with each turtle's day.
    const int fruit = folder.storedFruit(0);
    EXPECT_GE(fruit, 500 + 5 * 25);
    EXPECT_LE(fruit, 500 + 5 * 100);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PetDataRecord WHERE play_timestamp >= " + now), 5);
    // The idiom, slang and sentence words count as learned now; the spelling word stays the day's.
    EXPECT_GE(count("SELECT COUNT(*) FROM LearningRecord WHERE learn_time >= " + now), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PetDataRecord WHERE db_id = 1 AND content = '5'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PetDataRecord WHERE db_id = 2 AND length(content) >= 11"), 1);

    // The same day again: the part-of-speech game asks the same pairs and a win only closes.
    run("again",
        "wait 1\n"
        "tap **/Turtles/Turtle_2/Hit\n"
        "wait 0.8\n"
        "expect **/TurtleBottomModal/ActivityButton/DoneMark active\n"
        "tap **/TurtleBottomModal/ActivityButton\n"
        "waitfor **/part/**/GAME active 5\n"
        "wait 1.6\n"
        "tap **/part/**/CorrectButton\n"
        "waitfor **/part/**/CloseButton_Success active 5\n"
        "expect **/part/**/GetRewardButton inactive\n"
        "wait 0.5\n"
        "tap **/part/**/CloseButton_Success\n"
        "wait 1\n");
    EXPECT_EQ(folder.storedFruit(0), fruit);
}

}  // namespace
