// A logged-in learner with rows in quillamo-cloud loses the local user
// database (deleted, then damaged). The start made it anew, so it prepares
// no full copy and uploads nothing: the account's copy stays whole, and the
// restore the learner is offered brings the rows back. A full copy the
// learner chose still goes up.
#include "app/core/DataBaseStartup.h"
#include "app/core/StoreRepair.h"
#include "tests/app/cloud/CloudAppFixture.h"

namespace cloud_app_test {
namespace {

class CloudWipeEndToEnd : public CloudAppTest {
protected:
    static constexpr const char* kEmail = "learner@example.com";

    void SetUp() override {
        CloudAppTest::SetUp();
        startCloud();
    }
    void tickAndWait() {
        RealTimeUpload::RealTimeBackup();
        ASSERT_TRUE(pumpUntil([] { return !RealTimeUpload::InFlight(); }));
    }
    void login() {
        FakeDialog dialog;
        LoginFlowService::BeginEmailLogin(nullptr, false);
        requestAndVerify(kEmail, &dialog);
        ASSERT_TRUE(pumpUntil([&] { return dialog.last() == "closed" || dialog.last() == "confirm"; }));
        ASSERT_TRUE(loggedIn());
    }
    static int plots(const Data_Backup& b) { return int(b.PlotDataRecord.size() / Data_Backup::kPlotWidth); }
    // What the start does with the file: gone, or damaged and salvaged.
    void lose(const std::string& how) {
        DataBaseScript::CloseConnections();
        const std::string path = DataBaseScript::UserdbPath;
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        std::string error;
        if (how == "deleted") {
            ASSERT_TRUE(DatabaseSchema::writeUserTemplate(path, error)) << error;
        } else {
            const std::string damaged = path + ".damaged";
            { std::ofstream(damaged) << std::string(8192, 'x'); }
            const auto salvage = StoreRepair::SalvageInto(damaged, path);
            if (!salvage.ok) {
                ASSERT_TRUE(DatabaseSchema::writeUserTemplate(path, error)) << error;
            }
        }
        StoreRepair::CheckSchema(path);
        DBManager::Reset();
        DBManager::InitDB();
        GameManager::RealTime_Cache_Data.clear();
        GameManager::RT_Data_Backup.ClearData();
        DataBaseStartup::PrepareCloudCopy(true);
    }
};

TEST_F(CloudWipeEndToEnd, ALostDatabaseUploadsNothingAndTheRestoreBringsTheRowsBack) {
    useDevice("A");
    login();
    for (int p = 10; p < 15; ++p) studyPlot(p, 3);
    tickAndWait();
    ASSERT_EQ(plots(localRows()), 5);

    for (const char* how : {"deleted", "damaged"}) {
        SCOPED_TRACE(how);
        lose(how);
        EXPECT_EQ(plots(localRows()), 0);
        EXPECT_TRUE(GameManager::UploadsHeld());
        EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty()) << "no full copy of the empty database";
        // The learner goes on before choosing: nothing is mirrored or sent.
        studyPlot(40, 1);
        EXPECT_FALSE(GameManager::RT_Data_Backup.HasData());
        for (int i = 0; i < 3; ++i) tickAndWait();

        // The restore offered: the login sent again answers the account's copy.
        std::optional<LoginCompletionResult> result;
        LoginFlowService::pendingLoginCompleted = [&](LoginCompletionResult r) {
            GameManager::ReleaseUploadHold(r != LoginCompletionResult::ExistingAccountRestored);
            result = r;
        };
        LoginFlowService::SendTotalLoginData(false, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result, LoginCompletionResult::ExistingAccountRestored);
        EXPECT_EQ(plots(localRows()), 5) << "the account's copy was whole";
        EXPECT_FALSE(GameManager::UploadsHeld());
        LoginFlowService::CancelPendingLogin();
    }

    // A full copy the learner chose (keeping this device's data) still goes up.
    lose("deleted");
    studyPlot(70, 2);
    GameManager::ReleaseUploadHold(true);
    EXPECT_EQ(GameManager::RealTime_Data.flag, 0);
    ASSERT_FALSE(GameManager::RealTime_Cache_Data.empty());
    tickAndWait();
    EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty());
    useDevice("B");
    FakeDialog dialog;
    LoginFlowService::BeginEmailLogin(nullptr, false);
    requestAndVerify(kEmail, &dialog);
    ASSERT_TRUE(pumpUntil([&] { return dialog.last() == "closed" || dialog.last() == "confirm"; }));
    if (dialog.last() == "confirm") {
        LoginFlowService::SendTotalLoginData(false, &dialog);
        ASSERT_TRUE(pumpUntil([&] { return dialog.last() == "reload"; }));
    }
    EXPECT_EQ(plots(localRows()), 1) << "the chosen copy replaced the account's";
}

}  // namespace
}  // namespace cloud_app_test
