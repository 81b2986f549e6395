/*
 * Exercises the in-memory alert, permission and analytics bridges without an engine. Each test
 * calls one fake directly, then reads back its state and its calls log, which keeps a method's
 * name with its arguments as strings.
 */
#include <gtest/gtest.h>

#include "engine/native/fake/FakeAlerts.h"
#include "engine/native/fake/FakeAnalytics.h"
#include "engine/native/fake/FakePermissions.h"

using namespace engine;

TEST(FakeBridgesTest, AlertsStayOpenUntilPressedOldestFirst) {
    FakeAlerts alerts;
    std::vector<std::string> answers;
    alerts.showAlert("A", "one", "OK", [&] { answers.push_back("A ok"); });
    alerts.showConfirm("B", "two", "Yes", "No", [&] { answers.push_back("B yes"); }, [&] { answers.push_back("B no"); });
    EXPECT_EQ(alerts.openCount(), 2u);
    ASSERT_NE(alerts.calls.last("showConfirm"), nullptr);
    EXPECT_EQ(alerts.calls.last("showConfirm")->args, (std::vector<std::string>{"B", "two", "Yes", "No"}));
    // press() confirms the oldest open dialog, so A answers first; press(false) then takes B's No,
    // and a third press returns false with nothing left open.
    EXPECT_TRUE(alerts.press());
    EXPECT_TRUE(alerts.press(false));
    EXPECT_FALSE(alerts.press());
    EXPECT_EQ(answers, (std::vector<std::string>{"A ok", "B no"}));
}

TEST(FakeBridgesTest, PermissionRequestStaysPendingForTheSetNumberOfPolls) {
    FakePermissions p;
    p.pendingPolls = 2;
    p.answer = NotificationPermission::Denied;
    EXPECT_EQ(p.notificationPermission(), NotificationPermission::NotRequested);
    p.requestNotificationPermission();
    EXPECT_EQ(p.notificationPermission(), NotificationPermission::Pending);
    EXPECT_EQ(p.notificationPermission(), NotificationPermission::Pending);
    EXPECT_EQ(p.notificationPermission(), NotificationPermission::Denied);
    // Four, since the poll made before the request is logged along with the two pending ones and
    // the answer.
    EXPECT_EQ(p.calls.count("notificationPermission"), 4u);
}

TEST(FakeBridgesTest, AnalyticsRecordsParametersOfEachKind) {
    FakeAnalytics a;
    // 1 << 40 needs more than 32 bits, so a value narrowed on the way would not print as
    // 1099511627776.
    a.logEvent("level_up", {{"score", 2.5}, {"coins", int64_t{1} << 40}, {"orchard", std::string("3")}});
    ASSERT_EQ(a.events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<int64_t>(a.events[0].parameters[1].value));
    EXPECT_EQ(a.calls.last("logEvent")->args,
              (std::vector<std::string>{"level_up", "score=2.5", "coins=1099511627776", "orchard=3"}));
}
