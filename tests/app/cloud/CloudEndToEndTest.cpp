#include <nlohmann/json.hpp>

#include "app/cloud/AccountDeletion.h"
#include "tests/app/cloud/CloudAppFixture.h"

namespace cloud_app_test {
namespace {

class CloudEndToEnd : public CloudAppTest {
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
    // Logs in from the settings page; an existing account is confirmed and restored.
    void login(double seconds = 5) {
        FakeDialog dialog;
        LoginFlowService::BeginEmailLogin(nullptr, false);
        requestAndVerify(kEmail, &dialog);
        ASSERT_TRUE(pumpUntil([&] { return dialog.last() == "closed" || dialog.last() == "confirm"; }, seconds));
        if (dialog.last() == "confirm") {
            LoginFlowService::SendTotalLoginData(false, &dialog);
            ASSERT_TRUE(pumpUntil([&] { return dialog.last() == "reload"; }, seconds));
        }
        ASSERT_TRUE(loggedIn());
    }
    static bool hasPlot(const Data_Backup& b, int plotId, int level) {
        for (size_t i = 0; i + Data_Backup::kPlotWidth <= b.PlotDataRecord.size(); i += Data_Backup::kPlotWidth)
            if (b.PlotDataRecord[i + 1] == plotId && b.PlotDataRecord[i + 3] == level) return true;
        return false;
    }
};

TEST_F(CloudEndToEnd, TheDataFollowsTheLearnerAndTheAccountCanBeDeleted) {
    // A logs in (a new account) and studies a plot; the tick uploads it.
    useDevice("A");
    login();
    studyPlot(12, 3);
    ASSERT_TRUE(GameManager::RT_Data_Backup.HasData());
    tickAndWait();
    EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty());
    EXPECT_EQ(GameManager::User_Data_Login->status_code, 1);

    // B logs in to the same account and receives A's data.
    useDevice("B");
    login();
    EXPECT_TRUE(hasPlot(localRows(), 12, 3));

    // A is no longer the account's device: its next upload is answered -1.
    useDevice("A");
    ASSERT_TRUE(loggedIn()) << "the login survives the restart";
    studyPlot(13, 1);
    tickAndWait();
    EXPECT_EQ(GameManager::User_Data_Login->status_code, -1);
    EXPECT_EQ(core->noSync.back(), true) << "A shows the no-sync button";
    EXPECT_TRUE(hasPlot(localRows(), 13, 1)) << "A keeps its own data";

    // B logs out, logs in again and deletes the account.
    useDevice("B");
    GameManager::User_Data_Login->LogoutFinish(0);
    login();
    std::optional<AccountDeletion::Outcome> outcome;
    AccountDeletion::DeleteAccount(nullptr, [&](AccountDeletion::Outcome o) { outcome = o; });
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome, AccountDeletion::Outcome::Deleted);
    EXPECT_EQ(hooks->deletion, true);
    EXPECT_EQ(GameManager::User_Data_Login->status_code, 0);
    EXPECT_TRUE(hasPlot(localRows(), 12, 3)) << "the device keeps its data";

    // The cloud holds nothing of the account: a fresh login finds no data.
    cloudtest::CloudTestClient c(server->port(), "FemtLazo");
    const std::string token = cloudtest::signIn(c, server->outboxPath(), kEmail);
    ASSERT_FALSE(token.empty());
    auto r = c.post("/checkloginData", cloudtest::loginRecord(kEmail, "C", token));
    ASSERT_EQ(r.status(), 1);
    EXPECT_EQ(nlohmann::json::parse(r.userdata())["exists"], 0);
}

}  // namespace
}  // namespace cloud_app_test
