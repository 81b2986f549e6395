#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CoreHooks.h"
#include "app/core/DataBaseScript.h"
#include "app/core/DatabaseSchema.h"
#include "app/core/GameManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace store_test {

// Records what the store asks of the hub, the orchard and the reports.
struct FakeHooks : CoreHooks {
    bool loading = false;
    std::string streak = "{\"days\":1}";
    std::vector<std::string> applied;
    std::vector<bool> profileLooks;
    int badgeRefreshes = 0;

    bool isLoadingStart() const override { return loading; }
    std::string checkinStreakCapture() const override { return streak; }
    void setProfileImage(bool on) override { profileLooks.push_back(on); }
    void refreshProfileBadge() override { ++badgeRefreshes; }
    void applyLanguage(const std::string& code) override { applied.push_back(code); }
};

// 2026-03-17 09:00 UTC, in a zone eight hours ahead.
constexpr int64_t kStart = 1773738000;

// A fresh user database from the template in a private folder, an engine on
// a manual clock and fake hooks.
class StoreTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kStart, 8 * 3600);
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(clock);
    std::shared_ptr<FakeHooks> hooks = std::make_shared<FakeHooks>();
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(DatabaseSchema::writeUserTemplate((dir / "user.db").string(), error)) << error;
        DataBaseScript::CloseConnections();
        DataBaseScript::UserdbPath = (dir / "user.db").string();
        DataBaseScript::ContentdbPath = (dir / "content.db").string();
        CoreHooks::install(hooks);
        // The fields the settings load does not reset.
        GameManager::startDate.clear();
        GameManager::startOrchardID = 0;
        GameManager::newsVersion = 0;
        GameManager::User_Data_Login.reset();
        GameManager::RT_Data_Backup.ClearData();
    }
    void TearDown() override {
        DataBaseScript::CloseConnections();
        CoreHooks::install(nullptr);
        GameManager::User_Data_Login.reset();
        GameManager::RT_Data_Backup.ClearData();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void login(int status = 1) {
        Data_Login l;
        l.status_code = status;
        GameManager::User_Data_Login = l;
    }
    std::vector<std::pair<std::string, std::string>> userRows() {
        std::vector<std::pair<std::string, std::string>> rows;
        DataBaseScript::sqlLiteActionTrans("SELECT key, value FROM User ORDER BY rowid", [&](SqlReader& r) {
            while (r.Read()) rows.emplace_back(r.GetString(0), r.GetString(1));
        });
        return rows;
    }
    // Writes the content fixture through its own connection, then lets the
    // store open it read-only.
    void writeContent(const std::string& sql, const SqlArgs& args = {}) {
        DataBaseScript::CloseConnections();
        SqliteConnection c;
        std::string error;
        ASSERT_TRUE(c.open(DataBaseScript::ContentdbPath, false, error)) << error;
        ASSERT_GE(c.execute(DatabaseSchema::contentScript(), {}, error), 0) << error;
        if (!sql.empty()) {
            ASSERT_GE(c.execute(sql, args, error), 0) << error;
        }
        // Back to a single file, as the packaged database is.
        ASSERT_TRUE(c.exec("PRAGMA journal_mode = DELETE;", error)) << error;
    }
    void exec(const std::string& sql, const SqlArgs& args = {}) {
        ASSERT_GE(DataBaseScript::sqlLiteActionTransNonQuery(sql, args), 0) << sql;
    }
    std::string userValue(const std::string& key) {
        std::string v = "<none>";
        DataBaseScript::sqlLiteActionTrans("SELECT value FROM User WHERE key = ?", {key}, [&](SqlReader& r) {
            if (r.Read()) v = r.GetString(0);
        });
        return v;
    }
};

}  // namespace store_test
