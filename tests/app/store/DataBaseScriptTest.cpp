/*
 * Checks the layer that runs SQL on the user and content databases, and the transaction that
 * groups its writes. Saving a User value writes the row and, after start-up with a login status
 * above zero, can also copy the pair to the upload buffer GameManager::RT_Data_Backup. A failed
 * statement is not thrown at the caller: it is logged, and shows as -1 or as a callback that did
 * not run. StoreTransaction ties rows, DBManager values and the upload buffer together, so its
 * tests look at these after a commit, a failed write and a scope left without commit.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "app/core/StoreTransaction.h"
#include "engine/core/Log.h"

using store_test::StoreTest;

namespace {

class DataBaseScriptTest : public StoreTest {};

TEST_F(DataBaseScriptTest, SaveUserValueInsertsOnceThenUpdates) {
    DataBaseScript::SaveUserValue("rateShowCount", "1", false);
    DataBaseScript::SaveUserValue("rateShowCount", "2", false);
    const auto rows = userRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second, "2");
}

TEST_F(DataBaseScriptTest, SaveUserValueKeepsAnyTextUnchanged) {
    // Quotes, SQL text and characters outside ASCII must come back as they went in, and an empty
    // value must be a stored row, not a missing one. The row count at the end also shows that the
    // DROP TABLE text was kept as data.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"it's", "learner's 'quoted' value"},
        {"unicode", "學習 日本語 한국어 😀"},
        {"sql", "'); DROP TABLE User; --"},
        {"empty", ""},
    };
    for (const auto& [key, value] : cases) DataBaseScript::SaveUserValue(key, value, false);
    for (const auto& [key, value] : cases) EXPECT_EQ(userValue(key), value) << key;
    EXPECT_EQ(userRows().size(), cases.size());
}

TEST_F(DataBaseScriptTest, MirrorOnlyAfterStartUpWhileLoggedIn) {
    struct Case {
        bool mirror, loading;
        int status;  // -99: no login record
        bool mirrored;
    };
    const Case cases[] = {
        {true, false, 1, true},  {true, false, 2, true},   {true, false, 0, false}, {true, false, -1, false},
        {true, false, -99, false}, {true, true, 1, false}, {false, false, 1, false},
    };
    for (const Case& c : cases) {
        // The buffer and the login are cleared per case, or a pair mirrored by an earlier case
        // would still be there when none is expected.
        GameManager::RT_Data_Backup.ClearData();
        GameManager::User_Data_Login.reset();
        if (c.status != -99) login(c.status);
        hooks->loading = c.loading;
        DataBaseScript::SaveUserValue("newsVersion", "229", c.mirror);
        // The row is written in all cases; login, loading and the flag decide about the copy in
        // the buffer only.
        EXPECT_EQ(userValue("newsVersion"), "229");
        const std::vector<std::string> expected =
            c.mirrored ? std::vector<std::string>{"newsVersion", "229"} : std::vector<std::string>{};
        EXPECT_EQ(GameManager::RT_Data_Backup.User, expected)
            << "mirror " << c.mirror << " loading " << c.loading << " status " << c.status;
    }
}

TEST_F(DataBaseScriptTest, MirrorReplacesTheValueBehindAKnownKey) {
    login();
    DataBaseScript::SaveUserValue("a", "1", true);
    DataBaseScript::SaveUserValue("b", "x'y", true);
    DataBaseScript::SaveUserValue("a", "2", true);
    // The buffer is a flat list of key, value, key, value. Saving a again overwrites the entry
    // after its key, so the key keeps its place and is not listed twice.
    EXPECT_EQ(GameManager::RT_Data_Backup.User, (std::vector<std::string>{"a", "2", "b", "x'y"}));
}

TEST_F(DataBaseScriptTest, LoginDaysAlsoSavesTheStreakAfterStartUp) {
    // During loading the day string is stored by itself; the streak is not derived from it yet.
    hooks->loading = true;
    DataBaseScript::SaveUserValue("loginDays", "01", true);
    EXPECT_EQ(userValue("checkinStreak"), "<none>");
    hooks->loading = false;
    login();
    DataBaseScript::SaveUserValue("loginDays", "011", true);
    EXPECT_EQ(userValue("checkinStreak"), hooks->streak);
    // The buffer holds loginDays, its value, checkinStreak and its value, so the second key stands
    // at index 2.
    EXPECT_EQ(GameManager::RT_Data_Backup.GetIndexOfRecord(Data_Backup::UserTable, "checkinStreak"), 2);
}

TEST_F(DataBaseScriptTest, FailingStatementsAreLoggedAndChangeNothing) {
    engine::Log::Capture cap;
    bool called = false;
    // The misspelt keyword makes SQLite reject the statement, so there is no reader to hand to the
    // callback.
    DataBaseScript::sqlLiteActionTrans("SELEC key FROM User", [&](SqlReader&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(cap.contains("[DataBase] SELEC key FROM User"));
    // One failure gives two log lines, and the other counts of 2 in these tests mean one failed
    // call as well.
    EXPECT_EQ(cap.count("[DataBase]"), 2u);

    // The first statement would succeed; the second fails, so neither stays.
    EXPECT_EQ(DataBaseScript::sqlLiteActionTransNonQuery(
                  "INSERT INTO User VALUES ('k', 'v'); INSERT INTO NoSuchTable VALUES (1);"),
              -1);
    EXPECT_TRUE(userRows().empty());
}

TEST_F(DataBaseScriptTest, ChangedRowsCountTheWholeText) {
    // Two inserted rows and one updated row make 3. The parameters run on across the statements:
    // the first four fill the INSERT, the last two the UPDATE.
    EXPECT_EQ(DataBaseScript::sqlLiteActionTransNonQuery(
                  "INSERT INTO User VALUES (?, ?), (?, ?); UPDATE User SET value = ? WHERE key = ?",
                  {std::string("a"), std::string("1"), std::string("b"), std::string("2"), std::string("3"),
                   std::string("a")}),
              3);
}

TEST_F(DataBaseScriptTest, AMissingDatabaseIsLoggedNotFatal) {
    DataBaseScript::CloseConnections();
    // The folder is missing too, so the file could not be created by opening it.
    DataBaseScript::ContentdbPath = (dir / "missing" / "content.db").string();
    engine::Log::Capture cap;
    bool called = false;
    DataBaseScript::sqlLiteActionDirect("SELECT 1", [&](SqlReader&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(cap.count("[DataBase]"), 2u);
}

TEST_F(DataBaseScriptTest, AMissingUserDatabaseIsNotCreatedEmpty) {
    DataBaseScript::CloseConnections();
    DataBaseScript::UserdbPath = (dir / "not-yet.db").string();
    engine::Log::Capture cap;
    DataBaseScript::SaveUserValue("k", "v", false);
    // SQLite can create a missing file when it opens one. An empty database without tables would
    // then stand where the user's data belongs, so the save has to fail instead.
    EXPECT_FALSE(std::filesystem::exists(DataBaseScript::UserdbPath));
    EXPECT_EQ(cap.count("[DataBase]"), 2u);
}

// An act's rows and its game values commit together or not at all; an
// inner act is part of the outer one.
TEST_F(DataBaseScriptTest, AnActWithAFailedWriteStoresNothing) {
    // The template has no table for the game values. It is added before InitDB so that the act can
    // cover them along with the rows.
    exec(DatabaseSchema::GameValue);
    DBManager::InitDB();
    // IncreaseFruit takes no orchard and adds to the one set here, which is why GetFruit(2) is
    // asked later.
    Data_Plot::orchard_id = 2;
    // The trigger fails one key and lets the others through, so a good write and a bad one can
    // meet in the same act.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON User WHEN NEW.key = 'refused' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    engine::Log::Capture cap;
    {
        StoreTransaction act("half");
        DBManager::IncreaseFruit(40);
        DataBaseScript::SaveUserValue("written", "1", false);
        DataBaseScript::SaveUserValue("refused", "2", false);
        // SaveUserValue gives its caller no result here. The act remembers the failure and reports
        // it at commit.
        EXPECT_FALSE(act.commit());
    }
    EXPECT_TRUE(cap.contains("act 'half' not stored: a write inside it failed"));
    EXPECT_EQ(userValue("written"), "<none>");
    // The 40 fruit had been added in memory, so undoing the rows alone would leave them behind.
    EXPECT_EQ(DBManager::GetFruit(2), 0);
    // A failure before the act began does not spoil the next one.
    {
        StoreTransaction act("after");
        DataBaseScript::SaveUserValue("written", "3", false);
        EXPECT_TRUE(act.commit());
    }
    EXPECT_EQ(userValue("written"), "3");
    DBManager::Reset();
    // The orchard is a static shared with other tests, so it is put back.
    Data_Plot::orchard_id = -1;
}

TEST_F(DataBaseScriptTest, AnActCommitsItsRowsAndValuesTogetherOrNotAtAll) {
    exec(DatabaseSchema::GameValue);
    DBManager::InitDB();
    Data_Plot::orchard_id = 2;
    {
        StoreTransaction act("kept");
        DataBaseScript::SaveUserValue("a", "1", false);
        DBManager::IncreaseFruit(30);
        {
            StoreTransaction inner("inner");
            DataBaseScript::SaveUserValue("b", "2", false);
            EXPECT_TRUE(inner.commit());
        }
        // The inner commit does not end the transaction; what it wrote still depends on the outer
        // one.
        EXPECT_TRUE(StoreTransaction::InProgress());
        EXPECT_TRUE(act.commit());
    }
    EXPECT_FALSE(StoreTransaction::InProgress());
    {
        StoreTransaction act("dropped");
        DataBaseScript::SaveUserValue("c", "3", false);
        DBManager::IncreaseFruit(500);
        // Inside the act the new value is already visible: 30 kept before plus 500.
        EXPECT_EQ(DBManager::GetFruit(2), 530);
        // No commit: leaving the scope rolls the act back, values included.
    }
    {
        StoreTransaction act("inner dropped");
        DataBaseScript::SaveUserValue("d", "4", false);
        {
            StoreTransaction inner("inner");
            DataBaseScript::SaveUserValue("e", "5", false);
            DBManager::IncreaseFruit(7);
        }
        // Leaving the inner scope takes back its 7 at once, while the outer act is still open, and
        // the 500 from the dropped act is gone too.
        EXPECT_EQ(DBManager::GetFruit(2), 30);
        // A dropped inner act is not a failed write, so the outer act may still commit: d stays
        // and e does not.
        EXPECT_TRUE(act.commit());
    }
    EXPECT_EQ(userValue("a"), "1");
    EXPECT_EQ(userValue("b"), "2");
    EXPECT_EQ(userValue("c"), "<none>");
    EXPECT_EQ(userValue("d"), "4");
    EXPECT_EQ(userValue("e"), "<none>");
    EXPECT_EQ(DBManager::GetFruit(2), 30);
    // Loading the values again shows that the 30 was stored and is not just left in memory.
    DBManager::Reset();
    DBManager::InitDB();
    EXPECT_EQ(DBManager::GetFruit(2), 30);
    DBManager::Reset();
    Data_Plot::orchard_id = -1;
}

// The upload buffer goes back with a dropped act: the cloud must never be
// sent what this device did not keep.
TEST_F(DataBaseScriptTest, ADroppedActTakesItsChangesOutOfTheUploadBuffer) {
    login();
    exec("CREATE TRIGGER refuse BEFORE INSERT ON User WHEN NEW.key = 'refused' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Saved outside an act, so this pair is the state that the failed act has to return to.
    DataBaseScript::SaveUserValue("a", "1", true);
    {
        StoreTransaction act("failed");
        DataBaseScript::SaveUserValue("a", "2", true);
        DataBaseScript::SaveUserValue("b", "2", true);
        DataBaseScript::SaveUserValue("refused", "2", true);
        EXPECT_FALSE(act.commit());
    }
    {
        StoreTransaction act("kept");
        DataBaseScript::SaveUserValue("c", "3", true);
        {
            StoreTransaction inner("inner dropped");
            // Overwrites the c that the outer act put in the buffer. Dropping the inner act must
            // bring back 3, not remove the key.
            DataBaseScript::SaveUserValue("c", "4", true);
        }
        EXPECT_TRUE(act.commit());
    }
    // The failed act changed a known key and added a new one: a is back at 1 and b is gone.
    EXPECT_EQ(GameManager::RT_Data_Backup.User, (std::vector<std::string>{"a", "1", "c", "3"}));
    EXPECT_EQ(userValue("a"), "1");
    EXPECT_EQ(userValue("c"), "3");
}

TEST_F(DataBaseScriptTest, AnActWithoutADatabaseRefusesToCommit) {
    DataBaseScript::CloseConnections();
    DataBaseScript::UserdbPath = (dir / "not-there.db").string();
    engine::Log::Capture cap;
    StoreTransaction act("nowhere");
    EXPECT_FALSE(act.active());
    EXPECT_FALSE(act.commit());
    // An act that could not start must not count as open, or the next one would be taken for an
    // inner act.
    EXPECT_FALSE(StoreTransaction::InProgress());
    EXPECT_TRUE(cap.contains("[Store] act 'nowhere' cannot start"));
}

std::vector<std::string> educationColumns() {
    std::vector<std::string> names;
    DataBaseScript::sqlLiteActionTrans("PRAGMA table_info(EducationStatsDataRecord)", [&](SqlReader& r) {
        while (r.Read()) names.push_back(r.GetString(1));
    });
    return names;
}

TEST_F(DataBaseScriptTest, StatisticsTableIsCreatedWithItsColumnsInOrder) {
    engine::Log::Capture cap;
    DataBaseScript::CreateEducationStats();
    const auto names = educationColumns();
    EXPECT_EQ(names, std::vector<std::string>(DatabaseSchema::EducationStatsColumns.begin(),
                                              DatabaseSchema::EducationStatsColumns.end()));
    // A second run on the complete table changes and logs nothing.
    cap.clear();
    DataBaseScript::CreateEducationStats();
    EXPECT_EQ(cap.count("[DataBase]"), 0u);
}

TEST_F(DataBaseScriptTest, OldStatisticsTableGainsMissingColumnsReadingZero) {
    // An older table with 15 columns, lacking word_amount. The expected 1 is the inserted row;
    // creating the table adds nothing to the count.
    ASSERT_EQ(DataBaseScript::sqlLiteActionTransNonQuery(
                  "CREATE TABLE EducationStatsDataRecord (date_id INTEGER, orchard_id INTEGER, seed_count INTEGER, "
                  "water_count INTEGER, review_count INTEGER, blue_count INTEGER, session_num INTEGER, "
                  "correct_num INTEGER, incorrect_num INTEGER, unsure_num INTEGER, plot_yellow_count INTEGER, "
                  "plot_green_count INTEGER, plot_brown_count INTEGER, plot_blue_count INTEGER, "
                  "fruit_count INTEGER, PRIMARY KEY (date_id, orchard_id));"
                  "INSERT INTO EducationStatsDataRecord VALUES (20260101,3,1,2,3,4,5,6,7,8,9,10,11,12,13);"),
              1);
    engine::Log::Capture cap;
    DataBaseScript::CreateEducationStats();
    EXPECT_TRUE(cap.contains("添加缺失的列: word_amount"));
    // SQLite appends an added column at the end of the table.
    EXPECT_EQ(educationColumns().back(), "word_amount");
    // Starts at -1 so that a read without a row cannot pass for the expected zero.
    int amount = -1;
    DataBaseScript::sqlLiteActionTrans("SELECT word_amount FROM EducationStatsDataRecord", [&](SqlReader& r) {
        if (r.Read()) amount = r.GetInt32(0);
    });
    EXPECT_EQ(amount, 0);
}

TEST_F(DataBaseScriptTest, TemplateHoldsTheFiveTablesInColumnOrder) {
    // The order matters as well as the names: backup rows are flat lists addressed by position,
    // and tests insert without naming columns.
    const std::vector<std::pair<std::string, std::vector<std::string>>> tables = {
        {"User", {"key", "value"}},
        {"PlotDataRecord",
         {"db_id", "plot_id", "status", "level", "next_water_timestamp", "next_fruit_timestamp", "has_fruit",
          "speed_up", "fruit_show_timestamp"}},
        {"PetDataRecord",
         {"db_id", "satiety_val", "reduce_timestamp", "play_num", "play_timestamp", "content", "content_timestamp"}},
        {"LearningRecord", {"id", "is_toggled", "correct_answer", "incorrect_answer", "unsure_answer", "learn_time"}},
        {"StatsDataRecord",
         {"date_id", "seed_count", "water_count", "review_count", "blue_count", "session_num", "correct_num",
          "incorrect_num", "unsure_num"}},
    };
    for (const auto& [table, columns] : tables) {
        std::vector<std::string> names;
        DataBaseScript::sqlLiteActionTrans("SELECT name FROM pragma_table_info(?)", {table}, [&](SqlReader& r) {
            while (r.Read()) names.push_back(r.GetString(0));
        });
        EXPECT_EQ(names, columns) << table;
    }
    int count = 0;
    DataBaseScript::sqlLiteActionTrans("SELECT count(*) FROM sqlite_master WHERE type = 'table'", [&](SqlReader& r) {
        if (r.Read()) count = r.GetInt32(0);
    });
    // Tables for statistics and game values are not in the template, which is why tests that need
    // them create them first.
    EXPECT_EQ(count, 5);
}

}  // namespace
