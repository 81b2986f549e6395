// The orchard reset in the real quillamo program, run by script over the
// map's prepared learner with words, a turtle and fruit added: a wrong word
// changes nothing; the typed word empties that orchard in the user database
// (its plots, its own words' rows, its turtle, its fruit and its choices)
// and its map entry drops to "0" with the greyed button; the orchard on
// screen reloads unsown. Everything else the learner has stays.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "tests/app/orchard/OrchardMapEndToEndFixture.h"

namespace {

using orchard_map_e2e::OrchardMapEndToEnd;

int countOf(const testing_support::AppTestFolder& folder, const std::string& sql) {
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// The steps up to the typed word for the map entry of `orchard`.
std::string openConfirm(int orchard) {
    const std::string item = "**/map/**/Item_" + std::to_string(orchard);
    return "wait 1\n"
           "tap " + item + "/ResetButton\n"
           "waitfor **/reset/**/ResetTitle active 5\n"
           "wait 1\n"
           "tap **/reset/**/Yes_Button_Horizontal\n"
           "waitfor **/reset/**/ResetConfirmationInputField active 5\n";
}

TEST_F(OrchardMapEndToEnd, AResetWithTheTypedWordEmptiesThatOrchardAndAWrongWordChangesNothing) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
    // Words of the second orchard and of the business-English orchard (whose
    // words share level words), a turtle each in the second orchard and the idioms.
    const std::string rows =
        "INSERT INTO LearningRecord VALUES (1000, 0, 1, 0, 0, 1), (1001, 1, 1, 0, 0, 1), (1999, 0, 2, 0, 0, 1), "
        "(10000, 0, 1, 0, 0, 1), (10001, 0, 1, 0, 0, 1), (14000, 0, 1, 0, 0, 1);"
        "INSERT INTO PetDataRecord VALUES (103, 20, 0, 0, 0, '', 0), (1400, 20, 0, 0, 0, '', 0);"
        // The third orchard, in view on the map, keeps its plot and word through a wrong word.
        "INSERT INTO PlotDataRecord VALUES (201, 1, 1, 2, " + std::to_string(orchard_map_e2e::kNow + 50000) + ", 0, 0, 0, 0);"
        "INSERT INTO LearningRecord VALUES (2010, 0, 1, 0, 0, 1);"
        // Chosen sceneries and music: the first three orchards' own.
        "INSERT INTO User VALUES ('orchardSceneBG', '123000000000002'), ('orchardSceneBGM', '011000000000000');";
    ASSERT_EQ(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    std::ofstream(folder.data / "preferences.json")
        << R"({"data":"{\"Currency\":{\"seed\":50,\"fruit\":[7,42,0,0,0,0,0,0,0,0,0,0,0,0,9]}}"})";

    std::string script =
        "tap **/Map_Button\n"
        "waitfor **/map/**/Item_14/Text_PlotNum text=2 5\n"
        "expect **/map/**/Item_5/ResetButton_Disabled active\n"
        "expect **/map/**/Item_5/ResetButton inactive\n"
        // A wrong word turns the border red and resets nothing; cancel closes.
        + openConfirm(2) +
        "type RESETS\n"
        "tap **/reset/**/Yes_Button_Horizontal\n"
        "wait 0.5\n"
        "expect **/reset/**/DefaultContainer active\n"
        "tap **/reset/**/No_Button_Horizontal\n"
        "wait 1\n"
        "expect **/map/**/Item_2/Text_PlotNum text=1\n"
        // The second orchard, with its counts, reset by the word in lower case.
        + openConfirm(1) +
        "expect **/reset/**/DescriptionText text=果園2將清除：\\n3\u00a0塊地、1\u00a0隻烏龜、42\u00a0個果實\\n以及這些單字的學習紀錄\n"
        "type reset\n"
        "tap **/reset/**/Yes_Button_Horizontal\n"
        "waitfor **/reset/**/TitleOnlyTitle text=果園 2已重置 5\n"
        "wait 0.5\n"
        "tap **/reset/**/Single_Button\n"
        "wait 1\n"
        "expect **/map/**/Item_1/Text_PlotNum text=0\n"
        "expect **/map/**/Item_1/ResetButton_Disabled active\n"
        "expect **/map/**/Item_1/ResetButton inactive\n"
        "expect **/map/**/Item_14/Text_PlotNum text=2\n"
        // The orchard on screen: it reloads with every plot unsown.
        + openConfirm(0) +
        "type RESET\n"
        "tap **/reset/**/Yes_Button_Horizontal\n"
        "waitfor **/reset/**/TitleOnlyTitle text=果園 1已重置 5\n"
        "wait 1\n"
        "tap **/reset/**/Single_Button\n"
        "wait 1\n"
        "expect **/map/**/Item_0/Text_PlotNum text=0\n"
        "expect **/map/**/Item_0/HereButtonGO active\n"
        "tap **/map/**/Close_Button\n"
        "wait 1.5\n"
        "expect **/Field/Plot_0/Tile/Brown active\n"
        "expect **/Field/Plot_3/Tile/Brown active\n";
    run("reset", script);

    auto plots = [&](int o) {
        return countOf(folder, "SELECT count(*) FROM PlotDataRecord WHERE db_id BETWEEN " + std::to_string(o * 100) +
                                   " AND " + std::to_string(o * 100 + 99));
    };
    auto words = [&](int from, int to) {
        return countOf(folder, "SELECT count(*) FROM LearningRecord WHERE id BETWEEN " + std::to_string(from) + " AND " +
                                   std::to_string(to));
    };
    EXPECT_EQ(plots(0), 0);
    EXPECT_EQ(plots(1), 0);
    EXPECT_EQ(words(1000, 1999), 0);
    EXPECT_EQ(countOf(folder, "SELECT count(*) FROM PetDataRecord WHERE db_id BETWEEN 100 AND 199"), 0);
    // The third orchard, given a wrong word, keeps everything; so do the idioms
    // and the business-English words beside the reset level orchards.
    EXPECT_EQ(plots(2), 1);
    EXPECT_EQ(words(2000, 2999), 1);
    EXPECT_EQ(plots(14), 2);
    EXPECT_EQ(words(14000, 14999), 1);
    EXPECT_EQ(countOf(folder, "SELECT count(*) FROM PetDataRecord WHERE db_id BETWEEN 1400 AND 1499"), 1);
    EXPECT_EQ(words(10000, 10999), 2);
    EXPECT_EQ(folder.storedUserValue("orchardSceneBG"), "003000000000002");
    EXPECT_EQ(folder.storedUserValue("orchardSceneBGM"), "001000000000000");
    sqlite3* check = nullptr;
    ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &check), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(check, "SELECT value FROM GameValue WHERE key = 'data'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const std::string game = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(check);
    EXPECT_NE(game.find("\"seed\":50"), std::string::npos) << game;
    EXPECT_NE(game.find("\"fruit\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,9]"), std::string::npos) << game;
}

}  // namespace
