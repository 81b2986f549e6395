// The real quillamo program, killed with SIGKILL at random moments while a
// script takes the first-sowing reward, harvests nine plots and sows a tenth
// through a whole session. After every kill the user database must pass
// SQLite's integrity check, and the fruit counter, the plot rows and the
// learning rows must tell the same story: no fruit without its plot change,
// no plot change without its fruit, no session half stored.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>

#include <nlohmann/json.hpp>

#include "app/core/DatabaseSchema.h"
#include "app/core/Data_Plot.h"
#include "support/AppProcess.h"
#include "support/AppTestFolder.h"
#include "support/KillAtRandom.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int64_t kStart = 1773738000;  // 2026-03-17 09:00 UTC
constexpr int kFruitBefore = 40;
constexpr int kReward = 500;  // the first-sowing reward
constexpr int kPerPlot = 10;  // one harvest without turtles
constexpr int kRipePlots = 9;  // plots 1-9; plot 0 is sown
constexpr int kActs = 1 + kRipePlots + 1;

// One database statement's first column as text; "" when it gives no row.
std::string one(sqlite3* db, const char* sql) {
    std::string out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

// What a killed run left, read back and checked for agreement.
struct Outcome {
    bool consistent = false;
    std::string why;
    int acts = 0;  // acts the store holds
};

class StoreCrashEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;

    void SetUp() override { folder.create("quillamo-crash"); }

    // A returning learner: the road done, the news read, the first-sowing
    // reward waiting, plots 1-9 evergreen with a ripe fruit, 40 fruit.
    fs::path prepare(int run) {
        const fs::path data = folder.dir / ("run-" + std::to_string(run));
        fs::create_directories(data);
        fs::copy_file(folder.assets / "quillamo_user.db", data / "quillamo_user.db");
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        std::string sql = DatabaseSchema::GameValue;
        sql += "INSERT INTO GameValue VALUES ('data', '{\"Currency\":{\"seed\":50,\"fruit\":[" +
               std::to_string(kFruitBefore) + ",0,0,0,0,0,0,0,0,0,0,0,0,0,0]}}');";
        sql += "INSERT INTO User VALUES ('hasShowStartIntro', '1'), ('newsVersion', '229'), "
               "('reclaimRewardDate', '2026/03/17'), ('startDate', '2026/03/01');";
        for (int p = 1; p <= kRipePlots; ++p)
            sql += "INSERT INTO PlotDataRecord VALUES (" + std::to_string(p) + ", " + std::to_string(p) +
                   ", 3, 7, " + std::to_string(kStart - 3600) + ", " + std::to_string(kStart - 600) + ", 1, 0, " +
                   std::to_string(kStart - 600) + ");";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        return data;
    }

    pid_t launch(const fs::path& data) {
        const std::string log = (data / "stdout.txt").string();
        // Drawing nothing and in frames of 100 ms, a run takes seconds, not minutes.
        std::vector<std::string> args = {QUILLAMO_PROGRAM, "--headless", "--no-draw", "--frame-ms", "100", "--script",
                                         std::string(QUILLAMO_CRASH_SCRIPTS) + "/store_crash_acts.txt", "--data-dir",
                                         data.string(), "--assets-dir", folder.assets.string(), "--unix-time",
                                         std::to_string(kStart), "--lang", "zh-TW"};
        const pid_t pid = testing_support::spawnProgram(args, {}, log);
        EXPECT_GT(pid, 0) << "cannot start " << args[0];
        return pid;
    }

    static Outcome check(const fs::path& data) {
        Outcome o;
        sqlite3* db = nullptr;
        // Opened for writing, as the next start does: a WAL left by the kill is recovered.
        if (sqlite3_open((data / "quillamo_user.db").string().c_str(), &db) != SQLITE_OK) {
            o.why = "the database does not open";
            sqlite3_close(db);
            return o;
        }
        const std::string integrity = one(db, "PRAGMA integrity_check");
        const std::string values = one(db, "SELECT value FROM GameValue WHERE key = 'data'");
        const std::string reward = one(db, "SELECT value FROM User WHERE key = 'reclaimRewardDate'");
        const int harvested = std::stoi(
            one(db, "SELECT count(*) FROM PlotDataRecord WHERE db_id BETWEEN 1 AND 9 AND has_fruit = 0 AND "
                    "next_fruit_timestamp > 0"));
        const int stillRipe =
            std::stoi(one(db, "SELECT count(*) FROM PlotDataRecord WHERE db_id BETWEEN 1 AND 9 AND has_fruit = 1"));
        const std::string sown = one(db, "SELECT status || ',' || level || ',' || has_fruit FROM PlotDataRecord WHERE db_id = 0");
        const int learned = std::stoi(one(db, "SELECT count(*) FROM LearningRecord WHERE id BETWEEN 0 AND 9 AND learn_time > 0"));
        const int anyLearning = std::stoi(one(db, "SELECT count(*) FROM LearningRecord"));
        const std::string seeds = one(db, "SELECT seed_count FROM StatsDataRecord");
        const std::string loginDays = one(db, "SELECT value FROM User WHERE key = 'loginDays'");
        sqlite3_close(db);

        const auto j = nlohmann::json::parse(values, nullptr, false);
        const int fruit = j.is_object() ? j["Currency"]["fruit"][0].get<int>() : -1;
        const bool rewardTaken = reward.empty();
        const bool sessionStored = !sown.empty();
        o.acts = int(rewardTaken) + harvested + int(sessionStored);
        auto fail = [&](const std::string& why) {
            o.why = why + " (fruit " + std::to_string(fruit) + ", reward " + (rewardTaken ? "taken" : "waiting") +
                    ", harvested " + std::to_string(harvested) + ", plot 0 '" + sown + "', learned " +
                    std::to_string(learned) + ", seed_count '" + seeds + "', loginDays '" + loginDays + "')";
            return o;
        };
        if (integrity != "ok") return fail("integrity check: " + integrity);
        if (fruit < 0) return fail("no game values stored");
        if (harvested + stillRipe != kRipePlots) return fail("a plot row is half changed");
        if (fruit != kFruitBefore + kReward * int(rewardTaken) + kPerPlot * harvested)
            return fail("the fruit counter disagrees with the plots and the reward");
        if (sessionStored) {
            if (sown != "1,1,1") return fail("plot 0 is not sown with its fruit");
            if (learned != 10 || anyLearning != 10) return fail("the session's learning rows are missing");
            if (seeds != "1") return fail("the session's statistics are missing");
            if (loginDays.empty() || loginDays.back() != '1') return fail("the study day is not marked");
        } else if (anyLearning != 0 || !seeds.empty()) {
            return fail("learning rows or statistics without their plot");
        }
        o.consistent = true;
        return o;
    }
};

TEST_F(StoreCrashEndToEnd, AKillAtAnyMomentLeavesTheActsWholeOrNotAtAll) {
    // One run left alone: every act happens, and it gives the run's length.
    const fs::path whole = prepare(0);
    const auto began = std::chrono::steady_clock::now();
    const pid_t first = launch(whole);
    ASSERT_GT(first, 0);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    const double length = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the script failed; see " << whole / "stdout.txt";
    const Outcome full = check(whole);
    ASSERT_TRUE(full.consistent) << full.why;
    ASSERT_EQ(full.acts, kActs);

    // Then killed runs, a few at a time, each after its own delay over the
    // whole length of a run (the start-up included), until 50 kills.
    int cut = 0, notReached = 0;
    const auto r = testing_support::killAtRandomMoments(
        length, 1.0, 50, 90,
        [&](int run) {
            const fs::path data = prepare(run);
            return std::pair{launch(data), data};
        },
        [&](const fs::path& data, bool killed) {
            const Outcome o = check(data);
            if (killed && o.acts < kActs) {
                ++cut;
                notReached += kActs - o.acts;
            }
            return o.consistent ? std::string() : o.why;
        });
    std::printf("[ StoreCrash ] %d runs (%.1f s each left alone): %d killed, %d ended first; %d kills cut the "
                "script short, %d acts not reached; %zu inconsistent\n",
                r.runs, length, r.kills, r.exited, cut, notReached, r.broken.size());
    const std::vector<std::string>& broken = r.broken;
    for (const auto& b : broken) ADD_FAILURE() << b;
    EXPECT_GE(r.kills, 50);
}

}  // namespace
