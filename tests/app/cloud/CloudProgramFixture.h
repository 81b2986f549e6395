/*
 * Prepares device folders, runs the program on them as a separate process and reads back what it
 * left on disk. A test calls startCloud first, since the other helpers build on its folder and
 * port, then creates devices and passes them to run or loginByEmail. The program finds the cloud
 * through environment variables and is driven by a script file. Results are read from the user
 * database, the preferences file and the server's own store, so nothing depends on the program's
 * memory.
 */
#pragma once
// The real quillamo program on a data folder, pointed at a quillamo-cloud the
// test starts on a free loopback port.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <optional>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Backup.h"
#include "engine/storage/Preferences.h"

#include "server/CloudServer.h"
#include "server/CloudStore.h"
#include "tests/support/AppProcess.h"
#include "tests/support/AppTestFolder.h"
#include "tests/server/CloudTestClient.h"
#include "tests/support/FullLearner.h"

namespace cloud_program_test {

// Every row of every table of a user database, table by table, in a fixed order.
inline std::map<std::string, std::vector<std::string>> tableRows(const std::filesystem::path& file) {
    // Each row is flattened to one string and each table's rows are sorted, so two databases with
    // the same content compare equal whatever order their rows were inserted in.
    std::map<std::string, std::vector<std::string>> out;
    sqlite3* db = nullptr;
    // A file that does not open gives an empty map; callers notice when at() throws for the table
    // they ask for.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    std::vector<std::string> tables;
    // Names starting with sqlite_ belong to SQLite's own bookkeeping, such as sqlite_sequence, and
    // are not learner data.
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
        [](void* t, int, char** v, char**) {
            // The lambda must not capture anything, or it could not be passed as a C callback, so
            // the vector travels through the void pointer. Returning 0 tells SQLite to go on.
            static_cast<std::vector<std::string>*>(t)->push_back(v[0]);
            return 0;
        },
        &tables, nullptr);
    for (const auto& t : tables) {
        // Creates the entry before any row is read, so an empty table still appears in the result
        // and takes part in comparisons.
        auto& rows = out[t];
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + t + "\"").c_str(), -1, &s, nullptr);
        // The statement stays null when preparing it failed, and the table is then left without
        // rows.
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const auto* v = sqlite3_column_text(s, c);
                // The \x1f after each value keeps column borders apart: ("ab", "c") and ("a",
                // "bc") would otherwise give the same text. SQL NULL comes back as a null pointer
                // and is spelled out.
                row += (v ? reinterpret_cast<const char*>(v) : "NULL") + std::string("\x1f");
            }
            rows.push_back(std::move(row));
        }
        // Statements must be finalized before the connection is closed, or sqlite3_close refuses
        // with SQLITE_BUSY.
        sqlite3_finalize(s);
        std::sort(rows.begin(), rows.end());
    }
    sqlite3_close(db);
    return out;
}

class CloudProgramTest : public ::testing::Test {
protected:
    // Declared before the server so that it is destroyed after it: members go in reverse order,
    // and the server's data lies inside this folder.
    testing_support::AppTestFolder folder;
    std::unique_ptr<cloud::CloudServer> server;

    void startCloud(const std::string& prefix) {
        folder.create(prefix);
        cloud::ServerOptions o;
        // Port 0 lets the system pick a free port, so parallel runs do not collide; cloudUrl asks
        // the server for the real one.
        o.port = 0;
        o.dataDir = (folder.dir / "cloud").string();
        o.threads = 8;
        server = std::make_unique<cloud::CloudServer>(o);
        ASSERT_TRUE(server->start());
    }
    void TearDown() override {
        // The pointer is still null when setup ended before the server was created.
        if (server) server->stop();
    }
    // A device that has been through the first-run road: its user database,
    // holding `learner` when given.
    std::filesystem::path device(const std::string& name, const std::optional<Data_Backup>& learner) {
        const std::filesystem::path dir = folder.dir / name;
        std::filesystem::create_directories(dir);
        const std::string db = (dir / "quillamo_user.db").string();
        // copy_file throws when the target exists, so a device name can be used only once per
        // test.
        std::filesystem::copy_file(folder.assets / "quillamo_user.db", db);
        if (learner) {
            // The restore runs in the test's own process with a preferences file beside the device
            // folder, not in it, so the program does not start with preferences left over from
            // this setup.
            engine::Preferences::open((folder.dir / (name + "-setup.json")).string());
            // These paths are static and shared by the whole process, so they are pointed at this
            // device before its database is initialised.
            DataBaseScript::UserdbPath = db;
            DataBaseScript::ContentdbPath = (folder.assets / "quillamo_content.db").string();
            DataBaseScript::CreateEducationStats();
            DBManager::Reset();
            DBManager::InitDB();
            std::string error;
            EXPECT_TRUE(DataBaseScript::RestoreData(*learner, error)) << error;
            // Releases the files before the direct SQLite access below and before the program
            // opens the same database.
            DataBaseScript::CloseConnections();
            DBManager::Reset();
            engine::Preferences::close();
        }
        sqlite3* h = nullptr;
        EXPECT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        // Deleting first leaves exactly one row per key, whether or not the template or the
        // restored learner already had them.
        sqlite3_exec(h,
                     "DELETE FROM User WHERE key IN ('hasShowStartIntro', 'newsVersion');"
                     "INSERT INTO User VALUES ('hasShowStartIntro', '1'), ('newsVersion', '229');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
        return dir;
    }
    // The account's copy as the server stores it; "" when it has none.
    std::string storedCopy(const std::string& email) const {
        // Opens the server's data folder directly, so it shows what was stored and not what an
        // endpoint would answer.
        cloud::CloudStore store;
        if (!store.open(folder.dir / "cloud")) return {};
        const auto a = store.account(email);
        return a ? a->data : std::string();
    }
    // The end of a run's output (the folder goes with the test).
    std::string logTail(const std::string& name) const {
        std::ifstream in(folder.dir / (name + ".log"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Keeps the last 3000 bytes: a log of 5000 is cut at byte 2000, which may fall in the
        // middle of a line.
        return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
    }
    std::string cloudUrl() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
    // The program's environment: the loopback cloud, then `extra` over it.
    std::map<std::string, std::string> environment(const std::map<std::string, std::string>& extra = {}) const {
        const std::string host = cloudUrl();
        std::map<std::string, std::string> env{
            {"QUILLAMO_CLOUD_HOST", host}, {"QUILLAMO_STATIC_HOST", host}, {"QUILLAMO_SHEET_URL", host + "/sheet"}};
        // Assigning by key lets an extra entry replace one of the defaults, for example to point a
        // run at another host.
        for (const auto& [k, v] : extra) env[k] = v;
        return env;
    }
    // One run of the program on `data` with `script`.
    void run(const std::filesystem::path& data, const std::string& name, const std::string& script,
             const std::function<void()>& whileRunning = {}, const std::map<std::string, std::string>& extraEnv = {},
             const std::vector<std::string>& extraArgs = {"--lang", "zh-TW"}) {
        const std::filesystem::path file = folder.dir / (name + ".txt");
        // The temporary stream is closed at the end of this statement, so the script is fully on
        // disk before the program starts.
        std::ofstream(file) << script;
        // The start time is fixed, so results that depend on the date do not change with the day
        // the test is run.
        std::vector<std::string> args{QUILLAMO_PROGRAM, "--headless", "--no-draw", "--script", file.string(),
                                      "--data-dir", data.string(), "--assets-dir", folder.assets.string(),
                                      "--unix-time", std::to_string(fulllearner::kNow)};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        const auto r = testing_support::runProgram(args, environment(extraEnv), (folder.dir / (name + ".log")).string(),
                                                   270, whileRunning);
        // A failed ASSERT leaves only this function; the caller carries on, so later checks may
        // fail as well.
        ASSERT_TRUE(r.started);
        ASSERT_FALSE(r.timedOut) << name << " hung:\n" << logTail(name);
        ASSERT_EQ(r.exitCode, 0) << name << " failed:\n" << logTail(name);
    }
    // The login record's status in a data folder's preferences; -99 when none.
    static int loginStatus(const std::filesystem::path& data) {
        std::ifstream in(data / "preferences.json");
        // With exceptions turned off, a missing or broken file gives a discarded value, which is
        // not an object and so ends in -99.
        const auto prefs = nlohmann::json::parse(in, nullptr, false);
        if (!prefs.is_object() || !prefs.contains("Login_DATA")) return -99;
        // The login record is JSON stored as a string inside the preferences JSON, so it needs a
        // second parse.
        const auto login = nlohmann::json::parse(prefs["Login_DATA"].get<std::string>(), nullptr, false);
        return login.is_object() ? login.value("status_code", -99) : -99;
    }
    // The e-mail login as a learner goes through it: the address, then the
    // code that arrives in the cloud's outbox while the run goes on.
    void loginByEmail(const std::filesystem::path& data, const std::string& name, const std::string& email,
                      const std::string& afterVerify) {
        const std::filesystem::path codeFile = folder.dir / (name + "-code.txt");
        const std::filesystem::path outbox = server->outboxPath();
        auto lines = [&] {
            // Counts line breaks, so a line still being written does not count yet, and an outbox
            // that does not exist counts as 0.
            std::ifstream in(outbox);
            return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
        };
        // Taken before the run, so a code from an earlier login is not mistaken for the new one.
        // When a second device logs in with one line already in the outbox, the relay waits for
        // the second.
        const auto before = lines();
        bool relayed = false;
        run(data, name,
            "waitfor **/Canvas_Top/Alerts active 120\n"
            "wait 5\n"
            "waitfor **/Canvas_Top/BlockGO inactive 60\n"
            "open login_email\n"
            "waitfor **/EmailPage/Email_InputField active 10\n"
            "wait 3\n"
            "expect **/Canvas_Top/Loading inactive\n"
            "waitfor **/Canvas_Top/BlockGO inactive 60\n"
            "expect **/Canvas_Top/SecondBlockGO inactive\n"
            "tap **/EmailPage/Email_InputField\n"
            "type " + email + "\n"
            "expect **/EmailPage/Email_InputField text=" + email + "\n"
            "tap **/login_email/**/Next_Button\n"
            "waitfor **/login_email/**/Verify_Button active 60\n"
            "wait 1\n"
            "tap **/CodePage/Code_InputField\n"
            "typefrom " + codeFile.string() + " 600\n"
            "tap **/login_email/**/Verify_Button\n" + afterVerify,
            [&] {
                // Called repeatedly during the run; it does nothing until a new line has arrived
                // and hands the code over just once. The script is meanwhile held at its typefrom
                // step, waiting for the file.
                if (relayed || lines() <= before) return;
                std::ofstream(codeFile) << cloudtest::lastOutboxCode(outbox, email) << "\n";
                relayed = true;
            });
        // Tells a login where no code was ever sent apart from one that failed later in the
        // script.
        EXPECT_TRUE(relayed) << "no code was sent";
    }
};

}  // namespace cloud_program_test
