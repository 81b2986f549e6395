// A logged-in learner with rows in quillamo-cloud loses the local user
// database (deleted, then damaged). The real quillamo program starts on that
// folder against a quillamo-cloud on loopback: it uploads nothing, so the
// account's copy stays whole, and the restore the start offers brings the
// rows back. A full copy the learner chose still goes up.
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "tests/app/cloud/CloudProgramFixture.h"
#include "tests/server/CloudTestClient.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kEmail = "learner@example.com";
constexpr const char* kDevice = "device-a-install-id";
constexpr int kPlots = 5;
constexpr const char* kAlert = "**/Alerts/NativeAlert/Card/";

class CloudWipeEndToEnd : public cloud_program_test::CloudProgramTest {
protected:
    std::string token;
    std::string accountCopy;  // the copy the account holds before any loss

    void SetUp() override {
        startCloud("quillamo-cloud-wipe");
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
    std::string storedCopy() const { return CloudProgramTest::storedCopy(kEmail); }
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
    void lose(const std::string& how) {
        const fs::path db = folder.data / "quillamo_user.db";
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(db.string() + s);
        if (how == "damaged") std::ofstream(db) << std::string(8192, 'x');
    }
    void run(const std::string& name, const std::string& script) {
        CloudProgramTest::run(folder.data, name, script);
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
