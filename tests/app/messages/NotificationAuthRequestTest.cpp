// The real-time reminders' permission flow against a fake platform in every state.
#include <gtest/gtest.h>

#include <memory>

#include "app/core/GameManager.h"
#include "app/messages/NotificationAuthRequest.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeAlerts.h"
#include "engine/native/fake/FakeLocalNotifications.h"
#include "support/EngineFixture.h"

namespace {

using State = NotificationAuthRequest::State;

// Each test changes the answers on the two fakes it shares with Platform, so the flow under test
// reads the change at its next query. The flow itself is reached through static calls, and
// start(), answer() and comeBack() each finish with frame(), so the state is checked after the
// flow has had a frame to move on.
class PermissionFlow : public testing_support::EngineTest {
public:
    std::shared_ptr<engine::FakeLocalNotifications> platform = std::make_shared<engine::FakeLocalNotifications>();
    std::shared_ptr<engine::FakeAlerts> alerts = std::make_shared<engine::FakeAlerts>();

    void SetUp() override {
        engine::Platform::setLocalNotifications(platform);
        engine::Platform::setAlerts(alerts);
        GameManager::openRealtimeNotification = true;
    }
    // The switch is a static of GameManager and outlives the fixture, so it is turned off again
    // here.
    void TearDown() override {
        engine::Platform::reset();
        GameManager::openRealtimeNotification = false;
    }
    void start() {
        NotificationAuthRequest::OpenRealtimeNotificationSettingsIfNeeded();
        frame();
    }
    void answer(bool positive) {
        // A failed assert returns from answer() alone: the frame is skipped, but the calling test
        // carries on.
        ASSERT_TRUE(alerts->press(positive));
        frame();
    }
    // The learner leaves for the settings page and comes back.
    void comeBack() {
        NotificationAuthRequest::FocusChanged(false);
        NotificationAuthRequest::FocusChanged(true);
        frame();
    }
    // The message is the second argument of showConfirm, after the title; with no dialog so far
    // the result is an empty string.
    std::string lastMessage() const {
        const auto* c = alerts->calls.last("showConfirm");
        return c ? c->args.at(1) : std::string();
    }
};

}  // namespace

TEST_F(PermissionFlow, NoDialogWhenEverythingIsAllowedOrThereIsNoExactStep) {
    struct Case {
        const char* name;
        bool exactAvailable, exactGranted;
    };
    // Both cases leave the notification answer at its default, so only the exact-alarm settings
    // differ. The second case starts from the Idle state the first must have reached.
    for (const Case& c : {Case{"exact scheduling granted", true, true}, Case{"no exact-alarm step (older system)", false, false}}) {
        platform->exactSettingAvailable = c.exactAvailable;
        platform->exactGranted = c.exactGranted;
        start();
        EXPECT_EQ(alerts->openCount(), 0u) << c.name;
        EXPECT_EQ(NotificationAuthRequest::state(), State::Idle) << c.name;
    }
}

TEST_F(PermissionFlow, AllowedWithoutExactSchedulingOffersOnlyTheAlarmPage) {
    platform->exactSettingAvailable = true;
    platform->exactGranted = false;
    start();
    ASSERT_EQ(alerts->openCount(), 1u);
    EXPECT_EQ(NotificationAuthRequest::state(), State::AlarmDialog);
    EXPECT_EQ(alerts->calls.last("showConfirm")->args.at(0), "");  // no title
    // A yes here ends the flow at once; unlike the notification dialog, there is no waiting for a
    // return from settings.
    answer(true);
    EXPECT_EQ(platform->calls.count("requestExactScheduling"), 1u);
    EXPECT_EQ(NotificationAuthRequest::state(), State::Idle);
}

TEST_F(PermissionFlow, BlockedNotificationsLeadToTheSettingsAndTheCheckAgainOnReturn) {
    // With both permissions missing, the notification dialog comes first and the alarm dialog only
    // after notifications are found to be allowed.
    platform->enabledAnswer = false;
    platform->exactSettingAvailable = true;
    platform->exactGranted = false;
    start();
    ASSERT_EQ(NotificationAuthRequest::state(), State::NotificationDialog);
    answer(true);
    EXPECT_EQ(platform->calls.count("openNotificationSettings"), 1u);
    EXPECT_EQ(NotificationAuthRequest::state(), State::AwayInSettings);
    // A regain of focus without a loss before it is not a return.
    NotificationAuthRequest::FocusChanged(true);
    EXPECT_EQ(NotificationAuthRequest::state(), State::AwayInSettings);
    // This has to change before comeBack(), because the return is what triggers the new check.
    platform->enabledAnswer = true;  // allowed in the system settings
    comeBack();
    EXPECT_EQ(NotificationAuthRequest::state(), State::AlarmDialog);
    answer(false);
    EXPECT_EQ(platform->calls.count("requestExactScheduling"), 0u);
    EXPECT_EQ(NotificationAuthRequest::state(), State::Idle);
}

TEST_F(PermissionFlow, EveryOtherWayOutEndsTheFlowQuietly) {
    struct Case {
        const char* name;
        // The fixture is passed in at call time, so t.platform is the fake made for the current
        // case, not the one that existed when the table was built.
        std::function<void(PermissionFlow&)> act;
        // Exact scheduling is available but not granted in every case, so a flow that wrongly went
        // on would show the alarm dialog and make this 2.
        size_t dialogs;  // shown in all
    };
    const Case cases[] = {
        {"declined", [](PermissionFlow& t) { t.answer(false); }, 1},
        {"returned without allowing",
         [](PermissionFlow& t) {
             t.answer(true);
             t.comeBack();
         },
         1},
        {"switched off while away",
         [](PermissionFlow& t) {
             t.answer(true);
             GameManager::openRealtimeNotification = false;
             t.platform->enabledAnswer = true;
             t.comeBack();
         },
         1},
        {"the check fails on return",
         [](PermissionFlow& t) {
             t.answer(true);
             // The throw is armed only after the answer; armed earlier, the first check would fail
             // and no dialog would appear to press.
             t.platform->enabledThrows = true;
             t.comeBack();
         },
         1},
    };
    for (const Case& c : cases) {
        // Call counts add up and answers stick on a fake, so each case gets new ones, and they
        // must be registered again because Platform still holds the old pair.
        platform = std::make_shared<engine::FakeLocalNotifications>();
        alerts = std::make_shared<engine::FakeAlerts>();
        engine::Platform::setLocalNotifications(platform);
        engine::Platform::setAlerts(alerts);
        GameManager::openRealtimeNotification = true;
        platform->enabledAnswer = false;
        platform->exactSettingAvailable = true;
        platform->exactGranted = false;
        start();
        c.act(*this);
        EXPECT_EQ(NotificationAuthRequest::state(), State::Idle) << c.name;
        EXPECT_EQ(alerts->calls.count("showConfirm"), c.dialogs) << c.name;
        EXPECT_EQ(alerts->openCount(), 0u) << c.name;
    }
}

TEST_F(PermissionFlow, ASecondStartWhileOneRunsDoesNothing) {
    platform->enabledAnswer = false;
    start();
    start();
    EXPECT_EQ(alerts->calls.count("showConfirm"), 1u);
    EXPECT_TRUE(NotificationAuthRequest::isRealtimeNotificationSettingsFlowRunning());
}

TEST_F(PermissionFlow, AFailingCheckOrSwitchOffStartsNothing) {
    platform->enabledThrows = true;
    start();
    EXPECT_EQ(NotificationAuthRequest::state(), State::Idle);
    EXPECT_EQ(alerts->openCount(), 0u);
    platform->enabledThrows = false;
    // Notifications are blocked here so that a flow that did start would show a dialog; the switch
    // alone keeps the count at 0.
    platform->enabledAnswer = false;
    GameManager::openRealtimeNotification = false;
    start();
    EXPECT_EQ(alerts->openCount(), 0u);
}

TEST_F(PermissionFlow, ASettingsPageThatWillNotOpenFallsBackAndChecksAtOnce) {
    platform->enabledAnswer = false;
    // The failed notification page makes the flow try the app's own settings page, so each of the
    // two is asked for once.
    platform->settingsPageOpens = false;
    start();
    answer(true);
    EXPECT_EQ(platform->calls.count("openNotificationSettings"), 1u);
    EXPECT_EQ(platform->calls.count("openAppSettings"), 1u);
    // Nothing to come back from: the check ran again at once and still finds them blocked.
    EXPECT_EQ(NotificationAuthRequest::state(), State::Idle);
    // One check at the start and one after the failed pages make two.
    EXPECT_GE(platform->calls.count("enabled"), 2u);
}
