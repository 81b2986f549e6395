// The reminders left behind on pause and quit, cancelled on return, through a
// recording notifier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/core/GameManager.h"
#include "app/messages/LocalNotify.h"
#include "app/messages/MessagesFacade.h"
#include "app/native/DesktopReminders.h"
#include "app/orchard/OrchardService.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeLocalNotifications.h"
#include "engine/native/fake/FakePermissions.h"
#include "engine/storage/AppPaths.h"
#include "support/AppTestFolder.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// A hundred default plots and a loading switch that tests set directly. The span views the vector
// itself, so resizing it would leave earlier spans dangling.
struct FakeOrchard : OrchardService {
    std::vector<Data_Plot> loaded = std::vector<Data_Plot>(100);
    bool loading = false;
    bool isLoadingStart() const override { return loading; }
    std::span<Data_Plot> plots() override { return loaded; }
};

// Gives each test an app folder, recording notifier and permission fakes, and an orchard. The
// orchard pointer is borrowed: the engine owns the object.
class LocalNotifyTest : public testing_support::EngineTest {
protected:
    testing_support::AppTestFolder folder;
    std::shared_ptr<engine::FakeLocalNotifications> notifier = std::make_shared<engine::FakeLocalNotifications>();
    std::shared_ptr<engine::FakePermissions> permissions = std::make_shared<engine::FakePermissions>();
    FakeOrchard* orchard = nullptr;

    void SetUp() override {
        folder.create("quillamo-local-notify");
        engine::AppPaths::configure(folder.data.string(), folder.assets.string());
        engine::Localization::loadPackaged();
        engine::Localization::setCurrentLanguage("zh-TW");
        engine::Platform::setLocalNotifications(notifier);
        engine::Platform::setPermissions(permissions);
        auto o = std::make_unique<FakeOrchard>();
        // Taken before the move, after which o is empty.
        orchard = o.get();
        engine->provide<OrchardService>(std::move(o));
        // These settings are static and keep what an earlier test left in them, so each test
        // starts by setting them again.
        GameManager::openNotification = true;
        GameManager::openRealtimeNotification = false;
        GameManager::timeNotification = engine::DateTime{2000, 1, 1, 18, 0, 0};
        // One yellow plot among the hundred; the pause test expects the number 1 in its watering
        // title.
        orchard->loaded[0].status = Data_Plot::Yellow;
    }
    void TearDown() override {
        engine::Platform::reset();
        engine::AppPaths::reset();
    }
    int cancels() const { return int(notifier->calls.count("cancel")); }
};

}  // namespace

TEST_F(LocalNotifyTest, TheChannelWaitsForThePermissionAnswer) {
    // The permission answer stays open for three polls: after two frames there is no channel yet,
    // after five it has been registered once.
    permissions->pendingPolls = 3;
    LocalNotify::ensure();
    frames(2);
    EXPECT_EQ(notifier->calls.count("registerChannel"), 0u);
    frames(3);
    ASSERT_EQ(notifier->calls.count("registerChannel"), 1u);
    EXPECT_EQ(notifier->calls.last("registerChannel")->args,
              (std::vector<std::string>{"quillamo_channel", "Quillamo Channel", "Generic notifications", "Main",
                                        "Main notifications", "3"}));
    // Start-up also clears reminders an earlier run may have left, one cancel for each of 60 ids.
    EXPECT_EQ(cancels(), 60);
}

TEST_F(LocalNotifyTest, APauseLeavesFiftyRemindersAndTheReturnCancelsThem) {
    LocalNotify::ensure();
    frame();
    // Forgets the 60 start-up cancels so that the counts below begin at zero.
    notifier->calls.clear();
    engine->setPaused(true);
    // The pause cancels before it schedules; the other way round, the 60 cancels would take the
    // new reminders away again.
    EXPECT_EQ(cancels(), 60);
    ASSERT_EQ(notifier->scheduled.size(), 50u);
    // The lowest and highest ids: fifty reminders numbered from 100000 end at 100049.
    EXPECT_EQ(notifier->scheduled.begin()->first, 100000);
    EXPECT_EQ(notifier->scheduled.rbegin()->first, 100049);
    // Texts in the interface language, numbers put in.
    EXPECT_EQ(notifier->scheduled.at(100000).title, engine::Localization::format("Notify/Water_Title", "1"));
    EXPECT_EQ(notifier->scheduled.at(100049).text, engine::Localization::get("Notify/Default_Msg"));
    engine->setPaused(false);
    // 60 from the pause and 60 from the return. They cover more ids than the 50 in use, and the
    // schedule ends up empty.
    EXPECT_EQ(cancels(), 120);
    EXPECT_TRUE(notifier->scheduled.empty());
}

TEST_F(LocalNotifyTest, NothingIsLeftWhileTheStartUpLoadsOrWithBothSwitchesOff) {
    LocalNotify::ensure();
    frame();
    orchard->loading = true;
    engine->setPaused(true);
    EXPECT_TRUE(notifier->scheduled.empty());
    engine->setPaused(false);
    // Loading is switched off again first, so that the second pause can come out empty only
    // because of the switches; the realtime one is already off from SetUp.
    orchard->loading = false;
    GameManager::openNotification = false;
    engine->setPaused(true);
    EXPECT_TRUE(notifier->scheduled.empty());
    // Counts over both pauses. An empty schedule alone would not rule out reminders that were
    // scheduled and then cancelled.
    EXPECT_EQ(notifier->calls.count("schedule"), 0u);
}

// The desktop's reminders: listed in app storage with their fire times; a
// run on a stepped clock hands nothing to the user's service manager.
TEST_F(LocalNotifyTest, TheDesktopListsItsRemindersAndHandsNothingOverOnASteppedClock) {
    // The quarter second shows the rounding: 30 seconds on is 1773738030.25, which is listed as
    // the next whole second, 1773738031.
    clock->setUnixSeconds(1773738000.25);
    DesktopReminders desktop;
    desktop.schedule(100000, "有 2 塊地等著澆水", "已經 3 天沒來了", 30);
    desktop.schedule(100001, "t", "x", 86400);
    // Opens the file again at every call, so the checks see what schedule and cancel wrote to disk
    // and not what the object holds in memory.
    auto read = [&] {
        std::ifstream in(DesktopReminders::listPath());
        return nlohmann::json::parse(in, nullptr, false)["reminders"];
    };
    auto list = read();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["id"], 100000);
    EXPECT_EQ(list[0]["title"], "有 2 塊地等著澆水");
    EXPECT_EQ(list[0]["fires_at"], 1773738031);  // the whole second the delay counts to
    EXPECT_EQ(list[0]["fires_at_local"], "2026-03-17 09:00:31+00:00");
    desktop.cancel(100000);
    desktop.cancel(100123);  // never scheduled: no error
    list = read();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["id"], 100001);
    // A text with shell characters stays one argument of the notifier.
    const auto argv = DesktopReminders::timerCommand(100001, "a; rm -rf ~", "$(x)", 60);
    EXPECT_EQ(argv.front(), "systemd-run");
    // Title and text are the last two arguments, so they are counted from the end, whatever
    // options come before.
    EXPECT_EQ(argv[argv.size() - 2], "a; rm -rf ~");
    EXPECT_EQ(argv.back(), "$(x)");
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--on-active=60s"), argv.end());
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--unit=quillamo-reminder-100001"), argv.end());
}

// The settings page's switch, through the facade: on, then the flow asks the platform.
TEST_F(LocalNotifyTest, TheRealtimeSwitchHookStartsThePermissionFlow) {
    MessagesFacade facade;
    facade.enableRealtimeReminders();
    EXPECT_TRUE(GameManager::openRealtimeNotification);
    // No frame has run since the call, so the platform is asked at once.
    EXPECT_EQ(notifier->calls.count("enabled"), 1u);
    // The switch is static and outlives this fixture, so it is put back for tests elsewhere in the
    // same process.
    GameManager::openRealtimeNotification = false;
}

// On the real clock each reminder goes to the user's service manager as a
// transient timer, and is stopped by its id; here the service manager and the
// notifier are stand-ins on PATH that record their arguments.
TEST(DesktopRemindersHandOver, EachReminderBecomesATimerStoppedByItsId) {
    testing_support::AppTestFolder folder;
    folder.create("quillamo-desktop-reminders");
    const fs::path bin = folder.dir / "bin", calls = folder.dir / "calls.txt";
    fs::create_directories(bin);
    for (const char* program : {"systemd-run", "systemctl", "notify-send"}) {
        std::ofstream(bin / program) << "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> '" << calls.string() << "'\n";
        fs::permissions(bin / program, fs::perms::owner_all);
    }
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    engine::AppPaths::configure(folder.data.string(), folder.assets.string());
    {
        // Engine and reminders live only in this block, so they are gone before PATH is put back
        // and the log is read.
        engine::Engine e(std::make_shared<engine::SystemClock>());
        DesktopReminders desktop;
        desktop.cancel(100000);  // the first cancel also stops what an earlier run left
        desktop.schedule(100000, "有 2 塊地等著澆水", "回來澆水吧", 120);
        desktop.cancel(100000);
        desktop.cancel(100001);  // never handed over: nothing to stop
    }
    setenv("PATH", oldPath.c_str(), 1);
    engine::AppPaths::reset();
    std::ifstream in(calls);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // The first cancel makes two calls, a query to the service manager and a stop for every
    // reminder timer by wildcard. Scheduling makes one, with the delay of 120 as its --on-active
    // value, and cancelling that id one more. The last cancel adds no line, and the query is not
    // repeated. Comparing whole lists also checks the order.
    const std::vector<std::string> expected{
        "systemctl --user --quiet show-environment",
        "systemctl --user --quiet stop quillamo-reminder-*.timer",
        "systemd-run --user --quiet --collect --unit=quillamo-reminder-100000 --on-active=120s "
        "--timer-property=AccuracySec=1s notify-send --app-name=Quillamo -- 有 2 塊地等著澆水 回來澆水吧",
        "systemctl --user --quiet stop quillamo-reminder-100000.timer",
    };
    EXPECT_EQ(lines, expected);
}
