#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "StoreFixture.h"
#include "app/core/StoreRepair.h"
#include "engine/core/Log.h"

using store_test::StoreTest;

namespace {

class StoreRepairTest : public StoreTest {
protected:
    std::string path() const { return DataBaseScript::UserdbPath; }
    int count(const std::string& file, const std::string& table) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }
};

// A table or a column missing from the stored database is made again
// (empty) at the start, so the saves to it work again.
TEST_F(StoreRepairTest, AMissingTableOrColumnIsMadeAgain) {
    exec("INSERT INTO PlotDataRecord VALUES (3, 3, 1, 1, 0, 0, 0, 0, 0)");
    exec("DROP TABLE StatsDataRecord");
    // LearningRecord without its learn_time column, as an older copy might be.
    exec("CREATE TABLE Old (id INTEGER PRIMARY KEY, is_toggled INTEGER, correct_answer INTEGER, "
         "incorrect_answer INTEGER, unsure_answer INTEGER); INSERT INTO Old VALUES (7, 1, 2, 0, 0); "
         "DROP TABLE LearningRecord; ALTER TABLE Old RENAME TO LearningRecord;");
    DataBaseScript::CloseConnections();
    engine::Log::Capture cap;
    const auto made = StoreRepair::CheckSchema(path());
    EXPECT_EQ(made, (std::vector<std::string>{"LearningRecord.learn_time", "StatsDataRecord",
                                              "EducationStatsDataRecord", "GameValue"}));
    EXPECT_TRUE(cap.contains("table StatsDataRecord was missing"));
    EXPECT_EQ(count(path(), "StatsDataRecord"), 0);
    EXPECT_EQ(count(path(), "PlotDataRecord"), 1);
    exec("INSERT OR REPLACE INTO StatsDataRecord VALUES (20260317, 1, 0, 0, 0, 1, 0, 0, 0)");
    exec("INSERT OR REPLACE INTO LearningRecord VALUES (8, 0, 1, 0, 0, 1773738000)");
    DataBaseScript::CloseConnections();
    // A complete database is left alone.
    EXPECT_TRUE(StoreRepair::CheckSchema(path()).empty());
}

// One damaged page costs only the rows on it: every table's readable rows
// are copied into a fresh database, from both ends of a damaged table.
TEST_F(StoreRepairTest, ADamagedPageCostsOnlyItsOwnRows) {
    exec("INSERT INTO PlotDataRecord VALUES (1, 1, 3, 7, 0, 0, 1, 0, 0), (2, 2, 1, 3, 0, 0, 0, 0, 0)");
    exec("INSERT INTO User VALUES ('hasShowStartIntro', '1')");
    // A learner with all 15,000 learning rows: many pages.
    std::string sql = "INSERT INTO LearningRecord VALUES ";
    for (int id = 0; id < 15000; ++id) sql += "(" + std::to_string(id) + ", 0, 1, 2, 3, 1773738000),";
    sql.back() = ';';
    exec(sql);
    DataBaseScript::CloseConnections();
    {
        SqliteConnection c;
        std::string error;
        ASSERT_TRUE(c.open(path(), false, error));
        ASSERT_TRUE(c.exec("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE;", error)) << error;
    }
    // Find a leaf page of LearningRecord in the middle of the table and spoil it.
    sqlite3* db = nullptr;
    sqlite3_open(path().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    int page = 0, pageSize = 4096;
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) pageSize = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The learning rows fill most of the file: a table leaf page (first byte
    // 0x0D) half way through it is one of theirs.
    std::string bytes;
    {
        std::ifstream in(path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const int pages = int(bytes.size() / size_t(pageSize));
    ASSERT_GT(pages, 20);
    for (int p = pages / 2; p < pages && !page; ++p)
        if (bytes[size_t(p) * size_t(pageSize)] == '\x0d') page = p + 1;
    ASSERT_GT(page, 0);
    {
        std::fstream f(path(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(page - 1) * pageSize);
        const std::string junk(size_t(pageSize), '\x7f');
        f.write(junk.data(), std::streamsize(junk.size()));
    }
    const std::string fresh = (dir / "fresh.db").string();
    const auto s = StoreRepair::SalvageInto(path(), fresh);
    ASSERT_TRUE(s.ok) << s.why;
    EXPECT_TRUE(s.damaged.at("LearningRecord"));
    EXPECT_FALSE(s.damaged.at("PlotDataRecord"));
    EXPECT_EQ(s.kept.at("PlotDataRecord"), 2);
    EXPECT_EQ(s.kept.at("User"), 1);
    const int learned = s.kept.at("LearningRecord");
    // Only the spoiled page's rows are gone: rows before it and after it stay.
    EXPECT_GT(learned, 15000 - 500);
    EXPECT_LT(learned, 15000);
    EXPECT_EQ(count(fresh, "LearningRecord"), learned);
    EXPECT_EQ(count(fresh, "PlotDataRecord"), 2);
    sqlite3_open(fresh.c_str(), &db);
    sqlite3_prepare_v2(db, "SELECT count(*) FROM LearningRecord WHERE id IN (0, 14999)", -1, &st, nullptr);
    sqlite3_step(st);
    EXPECT_EQ(sqlite3_column_int(st, 0), 2);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    sqlite3_step(st);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace
