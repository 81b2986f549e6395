// The real quillamo program, killed with SIGKILL at random moments while a
// script resets a full orchard from the map. After every kill the user
// database must pass SQLite's integrity check and the orchard must be either
// whole (every plot, word, turtle, fruit and choice) or fully reset, never
// half; the orchard beside it is always whole.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/DatabaseSchema.h"
#include "support/AppProcess.h"
#include "support/AppTestFolder.h"
#include "support/KillAtRandom.h"

namespace {

namespace fs = std::filesystem;
// Start time handed to the program with --unix-time; the seeded plot and learning times are
// offsets from it.
constexpr int64_t kStart = 1773738000;  // 2026-03-17 09:00 UTC

// Gives -1 when the statement does not prepare or yields no row. No expected orchard holds a -1,
// so a failed count is reported as a fault and never mistaken for the zeros of a full reset.
int number(sqlite3* db, const std::string& sql) {
    int n = -1;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    // Finalizing a null statement does nothing, so this also serves the path where the prepare
    // failed.
    sqlite3_finalize(st);
    return n;
}

// Gives "" for a failed statement, no row or a NULL value; the NULL test is needed because a
// std::string cannot be built from a null pointer. The text is copied before the finalize, which
// ends the life of SQLite's own buffer.
std::string text(sqlite3* db, const std::string& sql) {
    std::string out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

// What a run left of an orchard.
struct Orchard {
    // The defaults for fruit, background and music match none of the three expected orchards
    // below, so an Orchard that was never filled in equals none of them.
    int plots = 0, words = 0, turtles = 0, fruit = -1;
    char background = '?', music = '?';
    // Compares every field, so an orchard with its plots gone but its fruit still there equals
    // neither kWhole nor kReset.
    bool operator==(const Orchard&) const = default;
    std::string show() const {
        return std::to_string(plots) + " plots, " + std::to_string(words) + " words, " + std::to_string(turtles) +
               " turtles, " + std::to_string(fruit) + " fruit, scenery " + background + ", music " + music;
    }
};
// What prepare() stores for orchard 1: characters '2' and '1' stand at index 1 of its scenery and
// music strings, and 500 at index 1 of the fruit array.
const Orchard kWhole{100, 1000, 12, 500, '2', '1'};
const Orchard kReset{0, 0, 0, 0, '0', '0'};
// Orchard 2 as prepare() stores it. It gets no turtles, and nothing in it may change during a run.
const Orchard kBeside{100, 1000, 0, 300, '3', '0'};

class OrchardResetCrashEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;

    void SetUp() override { folder.create("quillamo-reset-crash"); }

    // A returning learner whose second and third orchards are full.
    fs::path prepare(int run) {
        const fs::path data = folder.dir / ("run-" + std::to_string(run));
        fs::create_directories(data);
        // copy_file fails if the target exists, so each run number can be prepared once per
        // folder. Separate directories keep the runs from sharing a database or a log.
        fs::copy_file(folder.assets / "quillamo_user.db", data / "quillamo_user.db");
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        // One transaction around all the inserts: without it SQLite would commit each of the many
        // statements on its own, which is far slower.
        std::string sql = std::string("BEGIN;") + DatabaseSchema::GameValue;
        // The position in the fruit array is the orchard number: 500 for orchard 1, 300 for
        // orchard 2. The seed count of 50 belongs to no orchard, and check() expects it unchanged.
        sql += "INSERT INTO GameValue VALUES ('data', '{\"Currency\":{\"seed\":50,\"fruit\":[0,500,300,0,0,0,0,0,0,0,0,0,0,0,0]}}');";
        sql += "INSERT INTO User VALUES ('hasShowStartIntro', '1'), ('hasShowTurtleIntro', '1'), ('newsVersion', '229'), "
               "('startDate', '2026/03/01'), ('orchardSceneBG', '023000000000000'), ('orchardSceneBGM', '010000000000000');";
        // Plot ids are orchard * 100 + plot, so orchard 1 takes 100 to 199 and orchard 2 takes 200
        // to 299. The ranges in check() depend on this.
        for (int o : {1, 2})
            for (int p = 0; p < 100; ++p)
                sql += "INSERT INTO PlotDataRecord VALUES (" + std::to_string(o * 100 + p) + ", " + std::to_string(p) +
                       ", 1, 2, " + std::to_string(kStart + 86400) + ", 0, 0, 0, 0);";
        // The recursion yields 0 to 1999, giving ids 1000 to 2999: the first thousand are orchard
        // 1's words, the second orchard 2's.
        sql += "WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < 1999) "
               "INSERT INTO LearningRecord SELECT 1000 + v, 0, 1, 0, 0, " + std::to_string(kStart - 3600) + " FROM n;";
        // Ids 100 to 111 place all twelve turtles in orchard 1.
        for (int t = 0; t < 12; ++t) sql += "INSERT INTO PetDataRecord VALUES (" + std::to_string(100 + t) + ", 20, 0, 0, 0, '', 0);";
        sql += "COMMIT;";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        return data;
    }

    pid_t launch(const fs::path& data) {
        std::vector<std::string> args = {QUILLAMO_PROGRAM, "--headless", "--no-draw", "--frame-ms", "100", "--script",
                                         std::string(QUILLAMO_CRASH_SCRIPTS) + "/orchard_reset_crash.txt", "--data-dir",
                                         data.string(), "--assets-dir", folder.assets.string(), "--unix-time",
                                         std::to_string(kStart), "--lang", "zh-TW"};
        // A loopback address, so requests to these three hosts stay on this machine.
        const std::string nowhere = "http://127.0.0.1:9";
        return testing_support::spawnProgram(
            args, {{"QUILLAMO_CLOUD_HOST", nowhere}, {"QUILLAMO_STATIC_HOST", nowhere}, {"QUILLAMO_SHEET_URL", nowhere}},
            (data / "stdout.txt").string());
    }

    // "" when the integrity check passes, the second orchard is whole or
    // fully reset (found in `second`) and the third is whole; else why not.
    static std::string check(const fs::path& data, Orchard& second) {
        sqlite3* db = nullptr;
        // Opened for writing, as the next start does: a WAL left by the kill is recovered.
        if (sqlite3_open((data / "quillamo_user.db").string().c_str(), &db) != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails, and it still has to be
            // closed.
            sqlite3_close(db);
            return "the database does not open";
        }
        const std::string integrity = text(db, "PRAGMA integrity_check");
        const std::string values = text(db, "SELECT value FROM GameValue WHERE key = 'data'");
        const std::string bg = text(db, "SELECT value FROM User WHERE key = 'orchardSceneBG'");
        const std::string bgm = text(db, "SELECT value FROM User WHERE key = 'orchardSceneBGM'");
        // Collects one orchard by its id ranges. For o = 1 that is 100 to 199 for plots and
        // turtles, and 1000 to 1999 for words.
        auto orchard = [&](int o) {
            Orchard r;
            const std::string from = std::to_string(o * 100), to = std::to_string(o * 100 + 99);
            r.plots = number(db, "SELECT count(*) FROM PlotDataRecord WHERE db_id BETWEEN " + from + " AND " + to);
            r.turtles = number(db, "SELECT count(*) FROM PetDataRecord WHERE db_id BETWEEN " + from + " AND " + to);
            r.words = number(db, "SELECT count(*) FROM LearningRecord WHERE id BETWEEN " + std::to_string(o * 1000) +
                                     " AND " + std::to_string(o * 1000 + 999));
            r.fruit = number(db, "SELECT json_extract(value, '$.Currency.fruit[" + std::to_string(o) +
                                     "]') FROM GameValue WHERE key = 'data'");
            // A missing or short string gives '?', which no expected orchard has.
            r.background = bg.size() > size_t(o) ? bg[size_t(o)] : '?';
            r.music = bgm.size() > size_t(o) ? bgm[size_t(o)] : '?';
            return r;
        };
        second = orchard(1);
        const Orchard third = orchard(2);
        // Every query has run by now and the results are plain copies, so the verdicts below need
        // no open database.
        sqlite3_close(db);
        // Judged first, because counts read from a damaged database would explain little.
        if (integrity != "ok") return "integrity check: " + integrity;
        if (!(second == kWhole) && !(second == kReset)) return "the reset orchard is half reset: " + second.show();
        if (!(third == kBeside)) return "the orchard beside it changed: " + third.show();
        // Searches the stored JSON as raw text, so it relies on there being no space after the
        // colon.
        if (values.find("\"seed\":50") == std::string::npos) return "the seeds changed: " + values;
        return "";
    }
};

TEST_F(OrchardResetCrashEndToEnd, AKillAtAnyMomentLeavesTheOrchardWholeOrFullyReset) {
    // One run left alone resets the orchard, and gives the run's length.
    const fs::path alone = prepare(0);
    const auto began = std::chrono::steady_clock::now();
    const pid_t first = launch(alone);
    ASSERT_GT(first, 0);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    const double length = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The exit code means something only after a normal exit, hence WIFEXITED first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the script failed; see " << alone / "stdout.txt";
    Orchard second;
    ASSERT_EQ(check(alone, second), "");
    // check() also accepts an untouched orchard, so this is what proves that the script really
    // performs the reset.
    ASSERT_EQ(second, kReset) << second.show();

    int whole = 0, reset = 0;
    const auto r = testing_support::killAtRandomMoments(
        length, 0.1, 20, 40, [&](int run) {
            const fs::path data = prepare(run);
            return std::pair{launch(data), data};
        },
        [&](const fs::path& data, bool) {
            Orchard o;
            const std::string why = check(data, o);
            // The conditional picks which counter to increment. An empty reason means the orchard
            // equals kWhole or kReset, so whatever is not whole is reset.
            if (why.empty()) ++(o == kWhole ? whole : reset);
            return why;
        });
    std::printf("[ ResetCrash ] %d runs (%.1f s each left alone): %d killed, %d ended first; %d left the orchard "
                "whole, %d fully reset; %zu inconsistent\n",
                r.runs, length, r.kills, r.exited, whole, reset, r.broken.size());
    for (const auto& b : r.broken) ADD_FAILURE() << b;
    EXPECT_GE(r.kills, 20);
    // At least one kill has to come before the reset took hold; otherwise the test would only have
    // seen finished resets. The run left alone has already shown the other outcome.
    EXPECT_GT(whole, 0);
}

}  // namespace
