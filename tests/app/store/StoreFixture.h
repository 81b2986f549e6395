/*
 * Gives each store test its own SQLite files, a clock that moves only when told, and fake
 * neighbour services. SetUp writes the user database, points DataBaseScript at it and provides the
 * fakes on the engine. The fakes answer from one shared FakeHooks and record into it, and the test
 * reads and changes that same object. DataBaseScript and GameManager keep static state, which is
 * reset around each test. SetUp does not create the content database: a test that needs it calls
 * writeContent first.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/cloud/CloudService.h"
#include "app/core/DataBaseScript.h"
#include "app/core/DatabaseSchema.h"
#include "app/core/GameManager.h"
#include "app/orchard/OrchardService.h"
#include "app/pets/PetsService.h"
#include "app/settings/SettingsService.h"
#include "app/ui/HubService.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace store_test {

// What the store asks of the orchard, the hub, the cloud, the settings and
// the turtles, as their facades' fakes below answer and record it.
struct FakeHooks {
    bool loading = false;
    std::string streak = "{\"days\":1}";
    // These are lists, not last values, so a test can check how often a look was set and in which
    // order.
    std::vector<bool> profileLooks;
    std::vector<bool> noSync;
    // Empty means that no orchard is loaded. A test resizes it to supply plots.
    std::vector<Data_Plot> plots;
    std::vector<std::string> events;
    bool mom = false, halfOpen = false;
    int speedUps = 0, refreshes = 0, snapshots = 0, quitAsks = 0;
};
using Recorded = std::shared_ptr<FakeHooks>;

struct StoreOrchard : OrchardService {
    Recorded r;
    explicit StoreOrchard(Recorded h) : r(std::move(h)) {}
    bool isLoadingStart() const override { return r->loading; }
    // The span points into the hooks' vector, so resizing the vector invalidates a span taken
    // earlier.
    std::span<Data_Plot> plots() override { return r->plots; }
    void speedUpAllPlots() override { ++r->speedUps; }
    void refreshCounters() override { ++r->refreshes; }
};
struct StoreHub : HubService {
    Recorded r;
    explicit StoreHub(Recorded h) : r(std::move(h)) {}
    void setProfileImage(bool on) override { r->profileLooks.push_back(on); }
    void setNoSyncButton(bool shown) override { r->noSync.push_back(shown); }
    bool hasHalfWindowOpen() const override { return r->halfOpen; }
    // Counts the question and reports that it was opened; no window is involved.
    bool openSureToQuit(int) override {
        ++r->quitAsks;
        return true;
    }
};
struct StoreCloud : CloudService {
    Recorded r;
    explicit StoreCloud(Recorded h) : r(std::move(h)) {}
    void logCustomEvent(const std::string& name) override { r->events.push_back(name); }
};
struct StoreSettings : SettingsService {
    Recorded r;
    explicit StoreSettings(Recorded h) : r(std::move(h)) {}
    std::string checkinStreak() const override { return r->streak; }
    void saveSupportSnapshot(bool) override { ++r->snapshots; }
};
struct StorePets : PetsService {
    Recorded r;
    explicit StorePets(Recorded h) : r(std::move(h)) {}
    bool orchardHasMom() const override { return r->mom; }
};

// The store's neighbours on `e`, recording into `h`.
inline void provideStoreFakes(engine::Engine& e, const Recorded& h) {
    // Each fake is registered under its facade type, which is the type the store asks the engine
    // for.
    e.provide<OrchardService>(std::make_unique<StoreOrchard>(h));
    e.provide<HubService>(std::make_unique<StoreHub>(h));
    e.provide<CloudService>(std::make_unique<StoreCloud>(h));
    e.provide<SettingsService>(std::make_unique<StoreSettings>(h));
    e.provide<PetsService>(std::make_unique<StorePets>(h));
}

// 2026-03-17 09:00 UTC, in a zone eight hours ahead.
constexpr int64_t kStart = 1773738000;

// A fresh user database from the template in a private folder, an engine on
// a manual clock and the store's neighbours faked on it.
class StoreTest : public ::testing::Test {
protected:
    // Declared before the engine because members are initialized in order and the engine takes
    // this clock. It starts at 17:00 local time, so the local and the UTC date are both
    // 2026-03-17.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kStart, 8 * 3600);
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(clock);
    std::shared_ptr<FakeHooks> hooks = std::make_shared<FakeHooks>();
    std::filesystem::path dir;

    void SetUp() override {
        // The process id and the test name keep tests running in parallel processes out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an interrupted run could hold old rows, so it is wiped before the
        // template is written.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(DatabaseSchema::writeUserTemplate((dir / "user.db").string(), error)) << error;
        // Connections are closed before the paths change; an open one would keep working on the
        // previous test's file.
        DataBaseScript::CloseConnections();
        DataBaseScript::UserdbPath = (dir / "user.db").string();
        DataBaseScript::ContentdbPath = (dir / "content.db").string();
        provideStoreFakes(*engine, hooks);
        // The fields the settings load does not reset.
        GameManager::startDate.clear();
        GameManager::startOrchardID = 0;
        GameManager::newsVersion = 0;
        GameManager::User_Data_Login.reset();
        GameManager::RT_Data_Backup.ClearData();
    }
    void TearDown() override {
        // The database files must be released before their folder is deleted.
        DataBaseScript::CloseConnections();
        GameManager::User_Data_Login.reset();
        GameManager::RT_Data_Backup.ClearData();
        // With an error code, remove_all reports a failure instead of throwing, so a file that
        // cannot be removed does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Tests of the backup mirror call this before saving. Only the status code is set; the other
    // login fields keep their defaults.
    void login(int status = 1) {
        Data_Login l;
        l.status_code = status;
        GameManager::User_Data_Login = l;
    }
    // Ordered by rowid, so the result can be compared with an exact list and not just as a set.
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
        // Cached connections are dropped first, so the store opens the file again and sees the new
        // content.
        DataBaseScript::CloseConnections();
        SqliteConnection c;
        std::string error;
        ASSERT_TRUE(c.open(DataBaseScript::ContentdbPath, false, error)) << error;
        // Several tests call this a second time after SetUp, so the schema script has to run on a
        // file that already has its tables.
        ASSERT_GE(c.execute(DatabaseSchema::contentScript(), {}, error), 0) << error;
        if (!sql.empty()) {
            ASSERT_GE(c.execute(sql, args, error), 0) << error;
        }
        // Back to a single file, as the packaged database is.
        ASSERT_TRUE(c.exec("PRAGMA journal_mode = DELETE;", error)) << error;
    }
    void exec(const std::string& sql, const SqlArgs& args = {}) {
        // A negative result is a failure, and 0 is fine, as when a DELETE finds no rows. A failed
        // ASSERT leaves only this helper; the test itself goes on.
        ASSERT_GE(DataBaseScript::sqlLiteActionTransNonQuery(sql, args), 0) << sql;
    }
    std::string userValue(const std::string& key) {
        // The marker tells a missing key apart from one stored with an empty value.
        std::string v = "<none>";
        DataBaseScript::sqlLiteActionTrans("SELECT value FROM User WHERE key = ?", {key}, [&](SqlReader& r) {
            if (r.Read()) v = r.GetString(0);
        });
        return v;
    }
};

}  // namespace store_test
