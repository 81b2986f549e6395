// A logged-in learner with rows in quillamo-cloud loses the local user
// database (deleted, then damaged). The real quillamo program starts on that
// folder against a quillamo-cloud on loopback: it uploads nothing, so the
// account's copy stays whole, and the restore the start offers brings the
// rows back. A full copy the learner chose still goes up.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "server/CloudServer.h"
#include "server/CloudStore.h"
#include "tests/server/CloudTestClient.h"
#include "tests/support/AppProcess.h"
#include "tests/support/AppTestFolder.h"
#include "tests/support/FullLearner.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kEmail = "learner@example.com";
constexpr const char* kDevice = "device-a-install-id";
constexpr int kPlots = 5;
constexpr const char* kAlert = "**/Alerts/NativeAlert/Card/";

class CloudWipeEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;
    std::unique_ptr<cloud::CloudServer> server;
    std::string token;
    std::string accountCopy;  // the copy the account holds before any loss

    void SetUp() override {
        folder.create("quillamo-cloud-wipe");
        cloud::ServerOptions o;
        o.port = 0;
        o.dataDir = (folder.dir / "cloud").string();
        o.threads = 8;
        server = std::make_unique<cloud::CloudServer>(o);
        ASSERT_TRUE(server->start());
        // The learner logged in on this device earlier and the account holds
        // five plots and a few of everything else (the fixture learner, cut down).
        cloudtest::CloudTestClient c(server->port(), server->payloadKey());
        token = cloudtest::signIn(c, server->outboxPath(), kEmail);
        ASSERT_FALSE(token.empty());
        auto learner = fulllearner::record();
        auto cut = [&](const char* key, size_t n) {
            auto& a = learner[key];
            a.erase(a.begin() + std::min(n, a.size()), a.end());
        };
        cut("PlotDataRecord", size_t{kPlots} * 9);
        cut("LearningRecord", 30 * 8);
        auto r = c.post("/setloginData", cloudtest::loginRecord(kEmail, kDevice, token, learner.dump()));
        ASSERT_EQ(r.status(), 1);
        accountCopy = storedCopy();
        ASSERT_FALSE(accountCopy.empty());
        ASSERT_EQ(plots(accountCopy), kPlots);
        // The device's preference store keeps that login.
        nlohmann::json login = cloudtest::loginRecord(kEmail, kDevice, token);
        login["status_code"] = 1;
        nlohmann::json prefs;
        prefs["SECRET_GUID"] = kDevice;
        prefs["DB_VERSION"] = 1;
        prefs["Login_DATA"] = login.dump();
        std::ofstream(folder.data / "preferences.json") << prefs.dump(1, '\t');
    }
    void TearDown() override {
        if (server) server->stop();
    }

    // The account's copy as the server stores it.
    std::string storedCopy() const {
        cloud::CloudStore store;
        if (!store.open(folder.dir / "cloud")) return {};
        const auto a = store.account(kEmail);
        return a ? a->data : std::string();
    }
    // Member by member, naming the first that differs.
    static ::testing::AssertionResult sameMembers(const std::string& a, const std::string& b) {
        const auto ja = nlohmann::json::parse(a, nullptr, false), jb = nlohmann::json::parse(b, nullptr, false);
        if (!ja.is_object() || !jb.is_object()) return ::testing::AssertionFailure() << "not a record";
        for (const auto& [key, value] : jb.items())
            if (!ja.contains(key) || ja[key] != value) return ::testing::AssertionFailure() << key << " differs";
        if (ja.size() != jb.size()) return ::testing::AssertionFailure() << "members added";
        return ::testing::AssertionSuccess();
    }
    static int plots(const std::string& backupJson) {
        const auto j = nlohmann::json::parse(backupJson, nullptr, false);
        return j.is_object() && j["PlotDataRecord"].is_array() ? int(j["PlotDataRecord"].size() / 9) : -1;
    }
    int localPlots() const {
        sqlite3* db = nullptr;
        int n = -1;
        if (sqlite3_open_v2((folder.data / "quillamo_user.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM PlotDataRecord", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    }
    // Whether the device still waits for the learner's choice before uploading.
    bool uploadsHeld() const {
        std::ifstream in(folder.data / "preferences.json");
        const auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.value("UploadHeldUntilChoice", 0) == 1;
    }
    // The end of a run's output (the folder goes with the test).
    std::string logTail(const std::string& name) const {
        std::ifstream in(folder.dir / (name + ".log"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
    }
    void lose(const std::string& how) {
        const fs::path db = folder.data / "quillamo_user.db";
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(db.string() + s);
        if (how == "damaged") std::ofstream(db) << std::string(8192, 'x');
    }
    // The real program on the data folder, pointed at the loopback cloud.
    void run(const std::string& name, const std::string& script) {
        const fs::path file = folder.dir / (name + ".txt");
        std::ofstream(file) << script;
        const std::string host = "http://127.0.0.1:" + std::to_string(server->port());
        const auto r = testing_support::runProgram(
            {QUILLAMO_PROGRAM, "--headless", "--no-draw", "--script", file.string(), "--data-dir", folder.data.string(),
             "--assets-dir", folder.assets.string(), "--unix-time", std::to_string(fulllearner::kNow), "--lang", "zh-TW"},
            {{"QUILLAMO_CLOUD_HOST", host}, {"QUILLAMO_STATIC_HOST", host}, {"QUILLAMO_SHEET_URL", host + "/sheet"}},
            (folder.dir / (name + ".log")).string(), 240);
        ASSERT_TRUE(r.started);
        ASSERT_FALSE(r.timedOut) << name << " hung:\n" << logTail(name);
        ASSERT_EQ(r.exitCode, 0) << name << " failed:\n" << logTail(name);
    }
};

TEST_F(CloudWipeEndToEnd, ALostDatabaseUploadsNothingAndTheRestoreBringsTheRowsBack) {
    const std::string alert = kAlert;
    for (const char* how : {"deleted", "damaged"}) {
        SCOPED_TRACE(how);
        lose(how);
        // The start offers the restore; the learner goes on for a while
        // (past the five-second upload tick) and closes the app undecided.
        run(std::string("undecided-") + how,
            "waitfor " + alert + "Positive_Button active 30\n"
            "expect " + alert + "Title text=學習紀錄\n"
            "expect " + alert + "Positive_Button/Text text=從雲端還原\n"
            "wait 8\n");
        EXPECT_TRUE(sameMembers(storedCopy(), accountCopy)) << "nothing was uploaded";
        EXPECT_EQ(localPlots(), 0);
        EXPECT_TRUE(uploadsHeld());
        // The next start offers it again, and the learner takes it.
        run(std::string("restore-") + how,
            "waitfor " + alert + "Positive_Button active 30\n"
            "wait 2\n"
            "tap " + alert + "Positive_Button\n"
            "wait 0.1\n"
            "waitfor **/Canvas_Top/Loading inactive 60\n");
        EXPECT_EQ(localPlots(), kPlots) << "the account's copy was whole";
        EXPECT_EQ(plots(storedCopy()), kPlots);
        EXPECT_FALSE(uploadsHeld());
    }

    // A full copy the learner chose (keeping this device's data) still goes up.
    lose("deleted");
    run("keep-device",
        "waitfor " + alert + "Negative_Button active 30\n"
        "wait 2\n"
        "tap " + alert + "Negative_Button\n"
        "wait 120\n");
    EXPECT_EQ(localPlots(), 0);
    EXPECT_EQ(plots(storedCopy()), 0) << "the chosen copy replaced the account's";
}

}  // namespace
