#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"

// Once the learner switches real-time reminders on, makes sure they can be
// delivered: when the system does not let the app post notifications, a
// dialog offers its notification settings, and on the learner's return from
// there the check runs again; where exact-minute scheduling is a permission
// of its own, a second dialog offers that page. It asks at most once per
// step, never blocks the app and remembers nothing between runs. The
// platform is asked through engine::Platform::localNotifications().
class NotificationAuthRequest : public engine::Service {
public:
    enum class State { Idle, Checking, NotificationDialog, AwayInSettings, Rechecking, AlarmStep, AlarmDialog };

    // The switch turned on by the settings page: stores it (mirrored), then the flow.
    static void EnableRealtimeNotificationAndOpenSettingsIfNeeded();
    // The flow, when real-time reminders are on and no flow is running.
    static void OpenRealtimeNotificationSettingsIfNeeded();
    // The application's focus changes (the learner leaves for a settings page and comes back).
    static void FocusChanged(bool focused);

    static bool isRealtimeNotificationSettingsFlowRunning() { return current().state_ != State::Idle; }
    static State state() { return current().state_; }

    // The platform's answers, each failure logged; IsNotificationEnabled
    // reports a failure through `ok`.
    static bool IsNotificationEnabled(bool& ok);
    static bool IsExactAlarmSettingAvailable();
    static bool IsUsingExactScheduling();

private:
    static NotificationAuthRequest& current();
    static void stop();
    static void alarmStep();
    static void recheck();
    static void showNotificationDialog();
    static void showAlarmDialog();
    // Runs `openSetting`, then `onReturned` once the learner is back (at
    // once when no page opened).
    static void OpenExternalSettingAndContinue(const std::function<bool()>& openSetting, std::function<void()> onReturned);
    // The notification settings page, else the app's details; false when neither opened.
    static bool OpenNotificationSetting();

    State state_ = State::Idle;
    std::function<void()> onReturned_;
    bool left_ = false;
};
