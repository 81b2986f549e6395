// The orchard map in the real quillamo program, run by script over a prepared
// data folder with plots in three orchards: every entry's plot count equals
// what the user database holds (a green plot past its deadline counts as
// dry), the sample words are the chosen orchard's, and going to another
// orchard shows its plots and keeps it as the start orchard after a restart.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/orchard/OrchardMapRules.h"
#include "tests/support/AppProcess.h"
#include "tests/support/OfflineScriptRun.h"
#include "tests/support/AppTestFolder.h"
#include "tests/support/ReturningLearner.h"

namespace {

constexpr int64_t kNow = 1'800'000'000;

constexpr const char* kReady =
    "waitfor **/LoadingStart inactive 60\n"
    "waitfor **/BlockGO inactive 10\n";

class OrchardMapEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;

    void SetUp() override {
        folder.create("quillamo-orchard-map-e2e");
        // Orchard 0 keeps the returning learner's two green plots (0, 1).
        ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kNow));
        const auto t = [](int64_t d) { return std::to_string(kNow + d); };
        const std::string rows =
            "INSERT INTO PlotDataRecord VALUES "
            // orchard 0: dry, evergreen, green due this very second (dry), unsown
            "(2, 2, 2, 3, " + t(-3600) + ", 0, 0, 0, 0), (3, 3, 3, 7, " + t(90000) + ", 0, 0, 0, 0), "
            "(4, 4, 1, 2, " + t(0) + ", 0, 0, 0, 0), (5, 5, 0, 0, 0, 0, 0, 0, 0), "
            // orchard 1: green, dry, and green past its deadline
            "(101, 1, 1, 2, " + t(50000) + ", 0, 0, 0, 0), (102, 2, 2, 2, " + t(-600) + ", 0, 0, 0, 0), "
            "(103, 3, 1, 2, " + t(-7200) + ", 0, 0, 0, 0), "
            // idioms: evergreen, green
            "(1400, 0, 3, 7, " + t(0) + ", 0, 0, 0, 0), (1401, 1, 1, 4, " + t(40000) + ", 0, 0, 0, 0);";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // Orchard -> {evergreen, green, dry} as the user database holds them now.
    std::map<int, std::array<int, 3>> storedCounts() const {
        std::map<int, std::array<int, 3>> out;
        sqlite3* db = nullptr;
        if (sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db) != SQLITE_OK) return out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT db_id, status, next_water_timestamp FROM PlotDataRecord", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int orchard = sqlite3_column_int(st, 0) / 100;
            const int status = sqlite3_column_int(st, 1);
            auto& c = out[orchard];
            if (status == 3) ++c[0];
            else if (status == 1) ++c[sqlite3_column_int64(st, 2) > kNow ? 1 : 2];
            else if (status == 2) ++c[2];
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    std::string logOf(const std::string& name) const { return testing_support::runLogTail(folder, name, 6000); }
    void run(const std::string& name, const std::string& script) {
        testing_support::runOfflineScript(QUILLAMO_PROGRAM, folder, name, kReady + script, kNow, "zh-TW");
    }
};

TEST_F(OrchardMapEndToEnd, CountsSampleWordsAndGoingToAnotherOrchardThatIsKeptAfterARestart) {
    const auto counts = storedCounts();
    // The three orchards with rows, the deadline cases among them.
    ASSERT_EQ(counts.at(0), (std::array<int, 3>{1, 2, 2}));
    ASSERT_EQ(counts.at(1), (std::array<int, 3>{0, 1, 2}));
    ASSERT_EQ(counts.at(14), (std::array<int, 3>{1, 1, 0}));
    std::string map = "tap **/Map_Button\nwaitfor **/map/**/Item_14/Text_PlotNum active 5\n";
    for (int o : OrchardMapRules::kListOrder) {
        const auto it = counts.find(o);
        const int n = it == counts.end() ? 0 : it->second[0] + it->second[1] + it->second[2];
        map += "expect **/map/**/Item_" + std::to_string(o) + "/Text_PlotNum text=" + std::to_string(n) + "\n";
    }
    map +=
        "expect **/map/**/Item_0/HereButtonGO active\n"
        "expect **/map/**/Item_0/Go_Button inactive\n"
        "expect **/map/**/Item_1/Rect_Green active\n"
        "expect **/map/**/Item_1/Rect_Blue inactive\n"
        "expect **/map/**/Item_5/Rect_Yellow inactive\n"
        "expect **/map/**/Item_12/Text_Orchard text=學術英文\n"
        // The second orchard's sample words, read across in pairs.
        "wait 1\n"
        "tap **/map/**/Item_1/SampleWords_Button\n"
        "waitfor **/samplewords/**/TitleText text=果園2 - 單字試看 5\n"
        "expect **/samplewords/**/LeftText text=crowd \\nbalance \\nfalse \\nforest \\nnervous \\nopinion \\n\n"
        "expect **/samplewords/**/RightText text=purpose \\nreject \\nreply \\nsample \\nsolve \\nroof \\n\n"
        "wait 1\n"
        "tap **/samplewords/**/Button_Close\n"
        "wait 1\n"
        "tap **/map/**/Item_1/Go_Button\n"
        "wait 3\n"
        "expect **/OrchardBoard/OrchardName text=果園 2\n"
        "expect **/Field/Plot_1/Tile/Green active\n"
        "expect **/Field/Plot_2/Tile/Yellow active\n"
        "expect **/Field/Plot_3/Tile/Yellow active\n"
        "expect **/Field/Plot_0/Tile/Brown active\n"
        // Back on the map, the second orchard is the current one.
        "tap **/Map_Button\n"
        "waitfor **/map/**/Item_1/HereButtonGO active 5\n"
        "wait 1\n"
        "expect **/map/**/Item_0/Go_Button active\n";
    run("map", map);
    EXPECT_EQ(folder.storedUserValue("startOrchardID"), "1");
    run("again",
        "expect **/OrchardBoard/OrchardName text=果園 2\n"
        "expect **/Field/Plot_1/Tile/Green active\n"
        "expect **/Field/Plot_2/Tile/Yellow active\n"
        "expect **/Field/Plot_0/Tile/Brown active\n");
    EXPECT_EQ(folder.storedUserValue("startOrchardID"), "1");
}

}  // namespace
