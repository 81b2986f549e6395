#include <sqlite3.h>

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "app/cloud/AccountDeletion.h"
#include "tests/app/cloud/CloudAppFixture.h"
#include "tests/support/FullLearner.h"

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

// Every row of every table of a user database, table by table, in a fixed order.
std::map<std::string, std::vector<std::string>> tableRows(const std::filesystem::path& file) {
    std::map<std::string, std::vector<std::string>> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    std::vector<std::string> tables;
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
        [](void* t, int, char** v, char**) {
            static_cast<std::vector<std::string>*>(t)->push_back(v[0]);
            return 0;
        },
        &tables, nullptr);
    for (const auto& t : tables) {
        auto& rows = out[t];
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + t + "\"").c_str(), -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const auto* v = sqlite3_column_text(s, c);
                row += (v ? reinterpret_cast<const char*>(v) : "NULL") + std::string("\x1f");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        std::sort(rows.begin(), rows.end());
    }
    sqlite3_close(db);
    return out;
}

// Two data folders: the first holds the full learner, logs in and uploads;
// the second logs in and restores. Their user databases are then equal.
TEST_F(CloudEndToEnd, CloudFullLearnerEndToEnd) {
    useDevice("A");
    {
        std::string error;
        const auto learner = Data_Backup::FromJson(fulllearner::record().dump(), error);
        ASSERT_TRUE(learner) << error;
        ASSERT_TRUE(DataBaseScript::RestoreData(*learner, error)) << error;
    }
    const Data_Backup before = localRows();
    ASSERT_EQ(before.LearningRecord.size(), size_t{fulllearner::kWords} * Data_Backup::kLearningWidth);
    ASSERT_EQ(before.PlotDataRecord.size(), size_t{1500} * Data_Backup::kPlotWidth);
    login(60);
    // A change after the login goes up as a flag-1 upload.
    studyPlot(42, 6);
    tickAndWait();
    EXPECT_EQ(GameManager::User_Data_Login->status_code, 1);

    useDevice("B");
    login(60);
    DataBaseScript::CloseConnections();
    const auto a = tableRows(root / "A" / "user.db");
    const auto b = tableRows(root / "B" / "user.db");
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [table, rows] : a) {
        ASSERT_TRUE(b.count(table)) << table;
        EXPECT_EQ(rows.size(), b.at(table).size()) << table;
        EXPECT_TRUE(rows == b.at(table)) << table << " differs";
    }
    EXPECT_EQ(a.at("LearningRecord").size(), size_t{fulllearner::kWords});
    EXPECT_EQ(a.at("PetDataRecord").size(), size_t{fulllearner::kTurtles});
    EXPECT_EQ(a.at("StatsDataRecord").size(), size_t{fulllearner::kDays});
}

}  // namespace
}  // namespace cloud_app_test
