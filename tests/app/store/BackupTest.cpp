/*
 * Exercises the backup record on its own (JSON text, row lookup, type checks) and then the whole
 * trip between it and the user database. The record keeps most tables as one flat array with a
 * fixed number of entries per row, so the tests reach a column by row start plus position. The
 * fixture resets DBManager and the preferences around its tests, fill() stores known rows, and
 * read() turns the tables back into a record that can be compared. The refusal tests compare the
 * store before and after, so a restore that stopped halfway would show as a changed row or game
 * value.
 */
#include <functional>
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/core/DBManager.h"
#include "app/core/Data_Backup.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

using store_test::StoreTest;

namespace {

TEST(BackupRecord, NewRecordJsonAndHasData) {
    Data_Backup b;
    // The exact text is pinned, key order included. gameData travels as a string that itself holds
    // JSON, not as a nested object.
    EXPECT_EQ(b.ToJson(),
              "{\"PlotDataRecord\":[],\"PetDataRecord\":[],\"LearningRecord\":[],\"StatsDataRecord\":[],\"User\":[],"
              "\"educationStats\":[],\"gameData\":\"\",\"DB_VERSION\":1}");
    EXPECT_FALSE(b.HasData());
    b.educationStats.push_back({});
    b.gameData = "{}";
    // A statistics row and game values do not count as data; the first User pair does.
    EXPECT_FALSE(b.HasData());
    b.User = {"k", "v"};
    EXPECT_TRUE(b.HasData());
    b.DB_VERSION = 3;
    b.ClearData();
    EXPECT_FALSE(b.HasData());
    EXPECT_TRUE(b.educationStats.empty());
    // ClearData drops the rows but leaves the version, so a cleared record is not the same as a
    // new one.
    EXPECT_EQ(b.DB_VERSION, 3);
}

TEST(BackupRecord, GetIndexOfRecordForEveryType) {
    Data_Backup b;
    for (int64_t key : {3, 7, 12}) {
        // Rows of nine start at 0, 9 and 18. The filler puts a 12 at index 1 already, so a search
        // that ignored the row length would return 1 instead of 18 for id 12.
        std::vector<int64_t> plot(9, 12);
        plot[0] = key;
        b.PlotDataRecord.insert(b.PlotDataRecord.end(), plot.begin(), plot.end());
    }
    b.PetDataRecord = {"204", "12", "0", "0", "0", "", "0", "301", "1", "2", "3", "4", "5", "6"};
    // Rows of six: 9 is found at 6 because it starts the second row, while 1 stands only inside a
    // row and gives -1.
    b.LearningRecord = {5, 0, 0, 0, 0, 0, 9, 1, 1, 1, 1, 1};
    b.StatsDataRecord = {20260101, 0, 0, 0, 0, 0, 0, 0, 0};
    // Pairs of key and value: the b at index 1 is the value of a, the b at index 2 is a key, so
    // the answer is 2.
    b.User = {"a", "b", "b", "c"};
    struct Case {
        int type;
        const char* id;
        int index;
    };
    // Ids arrive as text for all tables. Text that is no number, an empty id and an unknown table
    // type give -1, and the text tables compare exactly: a leading space or another letter case is
    // a miss.
    const Case cases[] = {
        {0, "12", 18}, {0, "7", 9}, {0, "99", -1}, {0, "x", -1}, {0, "", -1},
        {1, "301", 7}, {1, "12", -1}, {1, " 204", -1},
        {2, "9", 6}, {2, "1", -1},
        {3, "20260101", 0}, {3, "0", -1},
        {4, "b", 2}, {4, "c", -1}, {4, "A", -1},
        {5, "x", -1}, {-1, "a", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(b.GetIndexOfRecord(c.type, c.id), c.index) << c.type << " " << c.id;
    // 12 stands in plot rows 3 and 7 too, but only row starts count.
    b.PlotDataRecord.resize(18);
    EXPECT_EQ(b.GetIndexOfRecord(0, "12"), -1);
}

TEST(BackupRecord, JsonRoundTripAndTypeChecks) {
    Data_Backup b;
    // 1800000000000 does not fit in 32 bits, so the plot numbers must pass through JSON as 64-bit
    // values.
    b.PlotDataRecord = {1, 1, 1, 1, 1800000000000LL, 0, 0, 0, 0};
    b.PetDataRecord = {"204", "12", "1000", "0", "0", "7,8", "5"};
    b.User = {"quote", "it's \"fine\" 日本"};
    b.educationStats.push_back(Data_EducationStats{20260101, 2, 3});
    b.gameData = "{\"Currency\":{\"seed\":1}}";
    std::string error;
    const auto back = Data_Backup::FromJson(b.ToJson(), error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(*back, b);
    // Each text breaks one rule: a fraction among integers, 3000000000 in a statistics column
    // although plots take larger numbers, a number where text belongs, text where an array or a
    // number belongs, an array at the top, and a text that ends early.
    for (const char* bad : {"{\"PlotDataRecord\":[1.5]}", "{\"StatsDataRecord\":[3000000000]}", "{\"User\":[1]}",
                            "{\"PetDataRecord\":\"x\"}", "{\"educationStats\":[{\"date_id\":\"1\"}]}",
                            "{\"gameData\":5}", "[1]", "{\"PlotDataRecord\":[1,2"}) {
        EXPECT_FALSE(Data_Backup::FromJson(bad, error).has_value()) << bad;
    }
}

class BackupRestoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Preferences::deleteAll();
        // DBManager keeps its state in statics, so values left by an earlier test are dropped
        // before InitDB sets them up for this one.
        DBManager::Reset();
        DBManager::InitDB();
        // The user template comes without the statistics table, and fill() inserts into it.
        DataBaseScript::CreateEducationStats();
    }
    void TearDown() override {
        DBManager::Reset();
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    // The second pet and word rows use ids just below the limits: 1411 and 14999 are stored, while
    // 1500 and 15000 are refused further down. The seed count ends at 57 after the 7 added here,
    // and later tests rely on that number.
    void fill() {
        exec("INSERT INTO PlotDataRecord VALUES (1, 1, 1, 2, 1800000000, 1800000100, 0, 1, 0), "
             "(1405, 5, 3, 7, 9, 0, 1, 0, 1799999999)");
        exec("INSERT INTO PetDataRecord VALUES (204, 12, 1000, 0, 0, '7,8,9', 5), (1411, 24, 1, 0, 2, '', 3)");
        exec("INSERT INTO LearningRecord VALUES (5, 1, 2, 3, 4, 1800000000), (14999, 0, 0, 0, 0, 0)");
        exec("INSERT INTO StatsDataRecord VALUES (20260101, 1, 2, 3, 4, 5, 6, 7, 8)");
        exec("INSERT INTO User VALUES ('loginDays', '0110'), ('note', 'it''s 日本語')");
        exec("INSERT INTO EducationStatsDataRecord VALUES (20260101, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14)");
        DBManager::IncreaseSeed(7);
    }
    // Reads the tables directly through DataBaseScript; the game values are compared separately
    // through DBManager.
    Data_Backup read() {
        Data_Backup b;
        DataBaseScript::GetBackupData(b);
        return b;
    }
    // A backup with one broken part must leave every table and the game values as they were.
    void expectRefused(const Data_Backup& bad) {
        const Data_Backup before = read();
        const std::string values = DBManager::GetJsonGameData();
        std::string error;
        engine::Log::Capture cap;
        EXPECT_FALSE(DBManager::RestoreData(bad, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(read(), before);
        EXPECT_EQ(DBManager::GetJsonGameData(), values);
    }
};

TEST_F(BackupRestoreTest, BackupThenRestoreIntoAFreshDatabaseGivesIdenticalRows) {
    fill();
    const std::string json = DBManager::GetBackupData(false);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // showing that the text is plain JSON.
    EXPECT_EQ(json.rfind("{\"PlotDataRecord\":[", 0), 0u);
    EXPECT_EQ(*DBManager::Decrypt(DBManager::GetBackupData(true)), json);
    const Data_Backup original = read();

    // Open connections belong to the old file, so they are closed before the path is pointed at
    // the fresh one.
    DataBaseScript::CloseConnections();
    std::string error;
    ASSERT_TRUE(DatabaseSchema::writeUserTemplate((dir / "fresh.db").string(), error));
    DataBaseScript::UserdbPath = (dir / "fresh.db").string();
    // Run again after the path change, so that DBManager works on the fresh file and not on values
    // it held for the old one.
    DBManager::Reset();
    DBManager::InitDB();
    const auto parsed = Data_Backup::FromJson(json, error);
    ASSERT_TRUE(parsed.has_value()) << error;
    ASSERT_TRUE(DBManager::RestoreData(*parsed, error)) << error;
    Data_Backup restored = read();
    // Levels this field so that the comparison is about rows; the restored game values are checked
    // by the seed count instead.
    restored.gameData = original.gameData;
    EXPECT_EQ(restored, original);
    EXPECT_EQ(DBManager::GetSeed(), 57);
}

TEST_F(BackupRestoreTest, BrokenBackupsChangeNothing) {
    fill();
    const Data_Backup good = read();
    Data_Backup truncatedPlots = good;
    // Leaves 17 numbers, which is not a whole number of rows of nine.
    truncatedPlots.PlotDataRecord.pop_back();
    Data_Backup oddUser = good;
    oddUser.User.push_back("dangling");
    Data_Backup duplicate = good;
    // Repeats the first row of six, so word id 5 occurs twice.
    duplicate.LearningRecord.insert(duplicate.LearningRecord.end(), good.LearningRecord.begin(),
                                    good.LearningRecord.begin() + 6);
    Data_Backup injected = good;
    // Index 5 is the content column. If this text ran as SQL, LearningRecord would be emptied and
    // the comparison in expectRefused would fail.
    injected.PetDataRecord[5] = "1); DELETE FROM LearningRecord; --";
    Data_Backup badNumber = good;
    badNumber.PetDataRecord[1] = "twelve";
    Data_Backup badGameValues = good;
    // The rows are intact here and the game values alone cannot be parsed, so the rows must not be
    // stored without them.
    badGameValues.gameData = "{\"Currency\":";
    for (const Data_Backup* bad : {&truncatedPlots, &oddUser, &duplicate, &injected, &badNumber, &badGameValues})
        expectRefused(*bad);
}

// A backup from outside is checked whole before anything changes: an empty
// one would wipe the device, and ids, statuses and counts outside what the
// records define would be stored as they came.
TEST_F(BackupRestoreTest, HostileBackupsAreRefusedBeforeAnythingChanges) {
    fill();
    const Data_Backup good = read();
    struct Case {
        const char* name;
        std::function<void(Data_Backup&)> spoil;
        const char* reason;
    };
    // The indices address the first row in column order, for plots 0 db_id, 1 plot_id, 2 status, 3
    // level. A plot_id of 7 is refused because the row has db_id 1. The fruit count 2147483647
    // still fits an int, so it is the range check that has to stop it.
    const Case cases[] = {
        {"empty", [](Data_Backup& b) { b = Data_Backup{}; }, "no plot and no learning row"},
        {"settings only", [](Data_Backup& b) { b.PlotDataRecord.clear(); b.LearningRecord.clear(); },
         "no plot and no learning row"},
        {"plot db_id 5000", [](Data_Backup& b) { b.PlotDataRecord[0] = 5000; }, "db_id is out of range"},
        {"plot db_id -5", [](Data_Backup& b) { b.PlotDataRecord[0] = -5; }, "db_id is out of range"},
        {"plot_id of another plot", [](Data_Backup& b) { b.PlotDataRecord[1] = 7; }, "plot_id is out of range"},
        {"plot_id 100", [](Data_Backup& b) { b.PlotDataRecord[1] = 100; }, "plot_id is out of range"},
        {"status 99", [](Data_Backup& b) { b.PlotDataRecord[2] = 99; }, "status is out of range"},
        {"level 8", [](Data_Backup& b) { b.PlotDataRecord[3] = 8; }, "level is out of range"},
        {"word id 15000", [](Data_Backup& b) { b.LearningRecord[0] = 15000; }, "id is out of range"},
        {"negative count", [](Data_Backup& b) { b.LearningRecord[3] = -1; }, "incorrect_answer is out of range"},
        {"statistics count", [](Data_Backup& b) { b.StatsDataRecord[3] = -9; }, "count is out of range"},
        {"orchard 15", [](Data_Backup& b) { b.educationStats[0].orchard_id = 15; }, "orchard_id is out of range"},
        {"turtle row 1500", [](Data_Backup& b) { b.PetDataRecord[0] = "1500"; }, "db_id is out of range"},
        {"negative satiety", [](Data_Backup& b) { b.PetDataRecord[1] = "-1"; }, "satiety_val is out of range"},
        {"huge fruit", [](Data_Backup& b) { b.gameData = "{\"Currency\":{\"seed\":1,\"fruit\":[2147483647]}}"; },
         "fruit is out of range"},
        {"negative seed", [](Data_Backup& b) { b.gameData = "{\"Currency\":{\"seed\":-1,\"fruit\":[]}}"; },
         "seed is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_Backup bad = good;
        c.spoil(bad);
        std::string error;
        // Validate must give the expected reason by itself; expectRefused then shows that
        // RestoreData refuses the same record and leaves the store alone.
        EXPECT_FALSE(bad.Validate(error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        expectRefused(bad);
    }
    // The record as it arrives from the cloud, "{}", is refused the same way.
    std::string error;
    EXPECT_FALSE(DBManager::RestoreData(std::string("{}"), error));
    EXPECT_EQ(read(), good);
}

TEST_F(BackupRestoreTest, TruncatedRecordChangesNothing) {
    fill();
    const Data_Backup before = read();
    const std::string json = DBManager::GetBackupData(false);
    std::string error;
    // The cuts lose just the closing brace, the second half, and all but the opening brace.
    for (size_t cut : {json.size() - 1, json.size() / 2, size_t{1}}) {
        EXPECT_FALSE(DBManager::RestoreData(json.substr(0, cut), error)) << cut;
        EXPECT_EQ(read(), before);
        EXPECT_EQ(DBManager::GetSeed(), 57);
    }
    // The uncut text is accepted, so the refusals above came from the cuts and not from the
    // content.
    EXPECT_TRUE(DBManager::RestoreData(json, error)) << error;
}

TEST_F(BackupRestoreTest, RestoreReplacesEverythingAndDuplicateStatisticsKeepTheLater) {
    fill();
    Data_Backup b;
    b.User = {"only", "one"};
    // One learning row is enough to pass the check that refuses a record without plots and
    // learning rows.
    b.LearningRecord = {42, 0, 1, 0, 0, 1800000000};
    // Both rows have the same date and orchard, which together are the key of the table. Unlike a
    // repeated word id this is no error: the later row wins, so seed_count is 9 and not 5.
    b.educationStats = {Data_EducationStats{20260102, 1, 5}, Data_EducationStats{20260102, 1, 9}};
    b.gameData = "{\"Currency\":{\"seed\":3,\"fruit\":[1]}}";
    std::string error;
    ASSERT_TRUE(DBManager::RestoreData(b, error)) << error;
    const Data_Backup now = read();
    EXPECT_TRUE(now.PlotDataRecord.empty());
    EXPECT_EQ(now.User, (std::vector<std::string>{"only", "one"}));
    ASSERT_EQ(now.educationStats.size(), 1u);
    EXPECT_EQ(now.educationStats[0].seed_count, 9);
    EXPECT_EQ(DBManager::GetSeed(), 3);
    // The record named one fruit count; the list is filled up to 15 entries, so indices up to 14
    // can be read.
    EXPECT_EQ(DBManager::GameValue()->Currency.fruit.size(), 15u);
}

TEST_F(BackupRestoreTest, DeleteEmptiesTheSixTables) {
    fill();
    EXPECT_TRUE(DataBaseScript::DeleteData());
    EXPECT_EQ(read(), Data_Backup{});
}

TEST_F(BackupRestoreTest, ReadingWithoutTheStatisticsTableKeepsTheOtherTables) {
    fill();
    exec("DROP TABLE EducationStatsDataRecord");
    engine::Log::Capture cap;
    const Data_Backup b = read();
    // The one failed read writes two log lines.
    EXPECT_EQ(cap.count("[DataBase]"), 2u);
    EXPECT_EQ(b.User.size(), 4u);
    // Two pets of seven columns each; index 5 is the content of the first.
    EXPECT_EQ(b.PetDataRecord.size(), 14u);
    EXPECT_EQ(b.PetDataRecord[5], "7,8,9");
}

}  // namespace
