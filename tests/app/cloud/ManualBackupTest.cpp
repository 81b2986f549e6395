/*
 * Sends a device's rows to a loopback cloud under a code and restores them on another device,
 * checking the rows, the pending upload and the hooks afterwards. The two fixture helpers turn the
 * asynchronous calls into plain ones by pumping until the callback has run. Tests switch devices
 * between backup and restore, so that restored rows can be told from rows that were there already.
 */
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "app/core/Data_Others.h"
#include "tests/app/cloud/CloudAppFixture.h"

namespace cloud_app_test {
namespace {

class ManualBackupTest : public CloudAppTest {
protected:
    void SetUp() override {
        CloudAppTest::SetUp();
        startCloud();
    }
    std::optional<std::string> backup() {
        // A separate flag is needed because a backup that is not made also calls back, with no
        // code. Waiting for the code itself would then run into the time limit.
        bool done = false;
        std::optional<std::string> code;
        ManualBackup::Upload(nullptr, [&](std::optional<std::string> c) {
            code = std::move(c);
            done = true;
        });
        EXPECT_TRUE(pumpUntil([&] { return done; }));
        return code;
    }
    std::optional<ManualBackup::RestoreOutcome> restore(const std::string& code) {
        std::optional<ManualBackup::RestoreOutcome> out;
        ManualBackup::Restore(nullptr, code, [&](ManualBackup::RestoreOutcome o) { out = o; });
        EXPECT_TRUE(pumpUntil([&] { return out.has_value(); }));
        return out;
    }
};

TEST_F(ManualBackupTest, ABackupUnderACodeRestoresIdenticalRowsIntoAFreshFolder) {
    useDevice("A");
    studyPlot(3, 2);
    studyPlot(4, 5);
    DataBaseScript::SaveUserValue("loginDays", "1101", false);
    DBManager::IncreaseSeed(7);
    const Data_Backup rows = localRows();
    const std::string values = DBManager::GetJsonGameData();

    const auto code = backup();
    ASSERT_TRUE(code);
    EXPECT_EQ(code->size(), 10u);
    EXPECT_EQ(ManualBackup::remain_count(), ManualBackup::kBackupsPerRun - 1);
    EXPECT_EQ(Data_Others::GetData().backup_password, *code);

    useDevice("fresh");
    // The fresh folder must differ first, or equal rows after the restore would prove nothing.
    ASSERT_NE(localRows(), rows);
    // The blanks around the code are deliberate: the restore has to trim them.
    EXPECT_EQ(restore("  " + *code + " "), ManualBackup::RestoreOutcome::Restored);
    EXPECT_EQ(localRows(), rows);
    EXPECT_EQ(DBManager::GetJsonGameData(), values);
    EXPECT_EQ(hooks->timersKilled, 1);
    EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty()) << "logged out: no real-time payload";
}

TEST_F(ManualBackupTest, BlankOrWrongCodesAndSpentBackupsChangeNothing) {
    useDevice("A");
    studyPlot(3, 2);
    const Data_Backup rows = localRows();
    const size_t overlayCalls = hooks->calls.size();
    EXPECT_EQ(restore("   "), ManualBackup::RestoreOutcome::NoCode);
    EXPECT_EQ(hooks->calls.size(), overlayCalls) << "no request for a blank code";

    // Has the ten characters of a real code, so it is sent and the cloud turns it down, which
    // gives Failed and not NoCode.
    EXPECT_EQ(restore("ABCDEFGHJK"), ManualBackup::RestoreOutcome::Failed);
    EXPECT_EQ(localRows(), rows);
    // The timers keep running, because they are stopped only once there is a copy to restore.
    EXPECT_EQ(hooks->timersKilled, 0);

    // Sets the count to spent without making the backups. The upload still has to call back, with
    // no code.
    ManualBackup::remain_count() = 0;
    const size_t before = hooks->calls.size();
    EXPECT_FALSE(backup());
    EXPECT_EQ(hooks->calls.size(), before) << "a fourth backup sends nothing";
}

TEST_F(ManualBackupTest, RestoringWhileLoggedInMakesTheCopyTheNextFullUpload) {
    useDevice("A");
    studyPlot(8, 1);
    const auto code = backup();
    ASSERT_TRUE(code);
    useDevice("B");
    Data_Login l;
    l.status_code = 1;
    l.email = "b@example.com";
    l.secret_guid = DBManager::GetGUID();
    GameManager::User_Data_Login = l;
    // Leaves one unsent change in the buffer. The restore replaces all rows, so this change must
    // not go up after the restored copy.
    DataBaseScript::SaveUserValue("unsent", "1", true);
    ASSERT_TRUE(GameManager::RT_Data_Backup.HasData());
    EXPECT_EQ(restore(*code), ManualBackup::RestoreOutcome::Restored);
    // The backup is a JSON string inside the JSON payload, so it is parsed a second time below.
    // Flag 0 marks a full copy, where a tick with single changes sends 1.
    const auto pending = nlohmann::json::parse(GameManager::RealTime_Cache_Data);
    EXPECT_EQ(pending["flag"], 0);
    EXPECT_EQ(pending["email"], "b@example.com");
    std::string error;
    const auto sent = Data_Backup::FromJson(pending["backup_data"].get<std::string>(), error);
    ASSERT_TRUE(sent) << error;
    EXPECT_EQ(sent->PlotDataRecord, localRows().PlotDataRecord);
    EXPECT_FALSE(GameManager::RT_Data_Backup.HasData());
}

// A restore whose store write fails (here a trigger stands in for a full
// disk) leaves the rows as they were and loads the orchard again, so its
// timers, stopped for the restore, run again.
TEST_F(ManualBackupTest, ARestoreTheStoreCannotWriteKeepsTheRowsAndRestartsTheOrchard) {
    useDevice("A");
    studyPlot(3, 2);
    const auto code = backup();
    ASSERT_TRUE(code);

    useDevice("B");
    studyPlot(9, 1);
    const Data_Backup rows = localRows();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DataBaseScript::UserdbPath.c_str(), &db), SQLITE_OK);
    // The trigger is stored in the database file, so it also stops the app's own connection. It
    // blocks inserts only, and ABORT undoes just the failing statement. Rows deleted earlier in
    // the restore come back only if the whole transaction is rolled back.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER no_room BEFORE INSERT ON PlotDataRecord "
                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    // Refused, not Failed: the copy arrived, but the store did not take it.
    EXPECT_EQ(restore(*code), ManualBackup::RestoreOutcome::Refused);
    EXPECT_EQ(localRows(), rows);
    EXPECT_EQ(hooks->timersKilled, 1);
    EXPECT_EQ(hooks->plotsLoaded, 1) << "the orchard is loaded again from the rows it had";
}

}  // namespace
}  // namespace cloud_app_test
