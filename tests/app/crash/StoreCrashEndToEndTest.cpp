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
    // whole length of a run (the start-up included).
    // Killed runs until 50 kills; a run that ends before its kill (the
    // machine got faster than the first run) shortens the delays after it.
    constexpr int kKills = 50, kMostRuns = 90;
    double span = length;
    const unsigned parallel = std::max(2u, std::min(8u, std::thread::hardware_concurrency() / 2));
    std::mt19937 random(std::random_device{}());
    int kills = 0, cut = 0, notReached = 0, exited = 0, runs = 0;
    std::vector<std::string> broken;
    for (int next = 1; kills < kKills && next <= kMostRuns;) {
        struct Child {
            pid_t pid;
            fs::path data;
            std::chrono::steady_clock::time_point startedAt, killAt;
            bool done = false, killed = false;
        };
        std::vector<Child> children;
        std::uniform_real_distribution<double> delay(0.2, span);
        for (unsigned i = 0; i < parallel && next <= kMostRuns; ++i, ++next) {
            const fs::path data = prepare(next);
            const auto now = std::chrono::steady_clock::now();
            const pid_t pid = launch(data);
            ASSERT_GT(pid, 0);
            children.push_back({pid, data, now,
                                now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(delay(random)))});
        }
        for (size_t left = children.size(); left > 0;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            for (Child& c : children) {
                if (c.done) continue;
                if (waitpid(c.pid, &status, WNOHANG) == c.pid) {
                    c.done = true;
                    --left;
                    const double took =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - c.startedAt).count();
                    span = std::max(1.0, std::min(span, took * 0.95));
                    continue;
                }
                if (std::chrono::steady_clock::now() >= c.killAt) {
                    kill(c.pid, SIGKILL);
                    waitpid(c.pid, &status, 0);
                    c.done = c.killed = true;
                    --left;
                }
            }
        }
        for (const Child& c : children) {
            ++runs;
            const Outcome o = check(c.data);
            if (!o.consistent) broken.push_back(c.data.filename().string() + ": " + o.why);
            if (c.killed) {
                ++kills;
                if (o.acts < kActs) {
                    ++cut;
                    notReached += kActs - o.acts;
                }
            } else {
                ++exited;
            }
            std::error_code ec;
            if (o.consistent) fs::remove_all(c.data, ec);
        }
    }
    std::printf("[ StoreCrash ] %d runs (%.1f s each left alone): %d killed, %d ended first; %d kills cut the "
                "script short, %d acts not reached; %zu inconsistent\n",
                runs, length, kills, exited, cut, notReached, broken.size());
    for (const auto& b : broken) ADD_FAILURE() << b;
    EXPECT_GE(kills, kKills);
}

}  // namespace
