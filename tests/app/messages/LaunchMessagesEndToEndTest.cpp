// The whole app started as main() and a scripted run start it, from prepared
// data folders, with quillamo-cloud on loopback serving the shipped static
// folder: the hosted announcement, this version's news once, the login
// reminder's two ways out, and the reminders left behind while away.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/sound/SoundSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/script/NodePath.h"
#include "engine/script/ScriptRunner.h"
#include "server/CloudServer.h"
#include "support/AppTestFolder.h"
#include "support/ReturningLearner.h"
#include "support/RunningAppState.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kStart = 1773738000;  // 2026-03-17 17:00 at UTC+8
constexpr int kOffset = 8 * 3600;

class LaunchMessagesEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;
    std::unique_ptr<cloud::CloudServer> server;

    void SetUp() override {
        folder.create("quillamo-messages-e2e");
        ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kStart));
        cloud::ServerOptions o;
        o.port = 0;
        o.dataDir = (folder.dir / "cloud").string();
        o.staticDir = QUILLAMO_STATIC_SAMPLE;
        o.threads = 4;
        server = std::make_unique<cloud::CloudServer>(o);
        ASSERT_TRUE(server->start());
        SoundSettings::setStaticHost("http://127.0.0.1:" + std::to_string(server->port()));
        testing_support::installRunningApp();
    }
    void TearDown() override {
        testing_support::uninstallRunningApp();
        SoundSettings::setStaticHost("");
        if (server) server->stop();
    }
    void setUserValue(const std::string& key, const std::string& value) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO User VALUES (?, ?)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // One launch over the prepared folder; `atEnd` looks at the running app
    // once the script has held. True when every line held.
    bool run(const std::string& script, std::string& failure, const std::function<void()>& atEnd = {}) {
        engine::AppPaths::configure(folder.data.string(), folder.assets.string());
        bool ok = false;
        {
            auto clock = std::make_shared<engine::ManualClock>(kStart, kOffset);
            engine::Engine e(clock);
            engine::Localization::loadPackaged();
            engine::Localization::setCurrentLanguage("zh-TW");
            e.scenes().loadScene("Splash");
            e.stepManual(1.0 / 60);
            engine::ScriptRunner runner(e, *clock);
            ok = runner.loadFile(std::string(QUILLAMO_MESSAGES_SCRIPTS) + "/" + script) && runner.run();
            failure = runner.failure();
            if (ok && atEnd) atEnd();
            e.requestQuit();
            e.stepManual(1.0 / 60);
        }
        testing_support::resetAfterLaunch();
        return ok;
    }
    nlohmann::json reminders() const {
        std::ifstream in(folder.data / "reminders.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
};

}  // namespace

TEST_F(LaunchMessagesEndToEnd, TheAnnouncementAtEveryLaunchAndThisVersionsNewsOnce) {
    setUserValue("newsVersion", "0");
    std::string failure;
    size_t listedWhileBack = 99;
    ASSERT_TRUE(run("news_and_announcement.txt", failure, [&] { listedWhileBack = reminders()["reminders"].size(); }))
        << failure;
    EXPECT_EQ(folder.storedUserValue("newsVersion"), "229");
    // Back from being away, nothing was left pending; the quit left the schedule.
    EXPECT_EQ(listedWhileBack, 0u);
    const auto list = reminders()["reminders"];
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list[0]["id"], 100000);
    EXPECT_EQ(list[49]["id"], 100049);
    // The quit comes after 18:00 (an hour away from 17:00 and the script's seconds): tomorrow's is the first.
    EXPECT_EQ(list[0]["fires_at_local"], "2026-03-18 18:00:00+08:00");

    bool newsShown = true, alertLeft = true;
    ASSERT_TRUE(run("second_launch.txt", failure, [&] {
        newsShown = engine::NodePath::findActive("**/news") != nullptr;
        alertLeft = engine::NodePath::findActive("**/NativeAlert") != nullptr;
    })) << failure;
    EXPECT_FALSE(newsShown);
    EXPECT_FALSE(alertLeft);
}

TEST_F(LaunchMessagesEndToEnd, TheLoginReminderStoresTheDayOrNeverAgain) {
    struct Case {
        const char *name, *script, *stored;
    };
    const Case cases[] = {{"closed: today", "login_reminder.txt", "20260317"},
                          {"don't remind me: never", "login_reminder_never.txt", "22221212"}};
    for (const Case& c : cases) {
        setUserValue("loginReminderDate", "20260301");  // the last close, two weeks ago
        std::string failure;
        ASSERT_TRUE(run(c.script, failure)) << c.name << ": " << failure;
        EXPECT_EQ(folder.storedUserValue("loginReminderDate"), c.stored) << c.name;
    }
}
