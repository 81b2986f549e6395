/*
 * Leads the user through the system settings that real-time reminders need: first the notification
 * permission, then exact scheduling. It is a state machine on one shared object, moved on by
 * dialog answers and by the app losing and regaining focus. A step that is already satisfied is
 * skipped, and the flow returns to idle through stop. Platform failures are caught and logged, so
 * that they end or shorten the flow instead of leaving it stuck halfway.
 */
#include "app/messages/NotificationAuthRequest.h"

#include <exception>

#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/core/RunState.h"
#include "app/native/NativeDialogs.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"

namespace {
constexpr const char* kTag = "NotificationAuthRequest";
void logFailure(const std::string& what) { engine::Log::tagged(engine::LogLevel::Warning, kTag, what); }
}  // namespace

NotificationAuthRequest& NotificationAuthRequest::current() { return runState<NotificationAuthRequest>(); }

void NotificationAuthRequest::EnableRealtimeNotificationAndOpenSettingsIfNeeded() {
    // Set before the flow starts, because the flow does nothing while this is off. The choice is
    // also saved first, so it stands even if the user then declines the dialogs.
    GameManager::openRealtimeNotification = true;
    DataBaseScript::SaveUserValue("openRealtimeNotification", "1", true);
    OpenRealtimeNotificationSettingsIfNeeded();
}

// Both "not allowed" and "could not be asked" return false; ok tells them apart.
bool NotificationAuthRequest::IsNotificationEnabled(bool& ok) {
    engine::Log::tagged(engine::LogLevel::Info, kTag, "IsNotificationEnabled");
    try {
        ok = true;
        return engine::Platform::localNotifications().enabled();
    } catch (const std::exception& e) {
        ok = false;
        logFailure(std::string("the notification check failed: ") + e.what());
        return false;
    }
}

// A failed check counts as no such setting, so alarmStep asks for nothing.
bool NotificationAuthRequest::IsExactAlarmSettingAvailable() {
    try {
        return engine::Platform::localNotifications().exactSchedulingSettingAvailable();
    } catch (const std::exception& e) {
        logFailure(std::string("無法確認鬧鐘設定服務：") + e.what());
        return false;
    }
}

bool NotificationAuthRequest::IsUsingExactScheduling() {
    try {
        return engine::Platform::localNotifications().usingExactScheduling();
    } catch (const std::exception& e) {
        logFailure(std::string("the exact scheduling check failed: ") + e.what());
        return true;  // nothing to ask for then
    }
}

// The way back to Idle. A path that ended without it would block later requests, since a new flow
// starts only from Idle. Dropping the callback makes later focus changes harmless.
void NotificationAuthRequest::stop() {
    NotificationAuthRequest& s = current();
    s.state_ = State::Idle;
    s.onReturned_ = nullptr;
    s.left_ = false;
}

void NotificationAuthRequest::OpenRealtimeNotificationSettingsIfNeeded() {
    NotificationAuthRequest& s = current();
    // A second request while a flow is under way is dropped, so two dialogs never compete for the
    // same state.
    if (!GameManager::openRealtimeNotification || s.state_ != State::Idle) return;
    s.state_ = State::Checking;
    bool ok = false;
    const bool allowed = IsNotificationEnabled(ok);
    // Without an answer there is no ground for sending the user to the settings.
    if (!ok) return stop();
    if (allowed) return alarmStep();
    showNotificationDialog();
}

void NotificationAuthRequest::showNotificationDialog() {
    // Set before the dialog opens, because its confirm callback tests for this state.
    current().state_ = State::NotificationDialog;
    try {
        NativeDialogs::showConfirm(
            "", engine::Localization::get("Misc/popup_open_notification"),
            engine::Localization::get("Misc/Positive_OpenNotification"),
            engine::Localization::get("Misc/Negative_OpenNotification"),
            [] {
                // An answer that comes after the flow has moved on, or a repeated one, does
                // nothing.
                if (current().state_ != State::NotificationDialog) return;
                OpenExternalSettingAndContinue(&OpenNotificationSetting, [] { recheck(); });
            },
            [] { stop(); });
    } catch (const std::exception& e) {
        logFailure(std::string("the notification dialog could not open: ") + e.what());
        stop();
    }
}

// Tries the notification page first, then the app's details. A plain false and an exception from
// the first page both lead to the second.
bool NotificationAuthRequest::OpenNotificationSetting() {
    auto& platform = engine::Platform::localNotifications();
    bool opened = false;
    try {
        opened = platform.openNotificationSettings();
    } catch (const std::exception& e) {
        logFailure(std::string("the notification settings page failed: ") + e.what());
    }
    if (opened) return true;
    logFailure("no notification settings page opened; opening the app's details instead");
    try {
        if (platform.openAppSettings()) return true;
        logFailure("the app's details page could not be opened");
    } catch (const std::exception& e) {
        logFailure(std::string("the app's details page failed: ") + e.what());
    }
    // No page to come back from: the flow goes on at once rather than wait for a return that never comes.
    return false;
}

void NotificationAuthRequest::OpenExternalSettingAndContinue(const std::function<bool()>& openSetting,
                                                             std::function<void()> onReturned) {
    NotificationAuthRequest& s = current();
    // Without a callback there is nothing to wait for: the page is opened and the state stays as
    // it was.
    if (!onReturned) {
        openSetting();
        return;
    }
    // All three are set before the page opens, so a focus loss that arrives during the call is
    // already counted.
    s.state_ = State::AwayInSettings;
    s.left_ = false;
    s.onReturned_ = std::move(onReturned);
    bool opened = false;
    try {
        opened = openSetting();
    } catch (const std::exception& e) {
        logFailure(std::string("the settings page failed: ") + e.what());
    }
    if (!opened) {
        // The callback is moved out before it runs, so it can start another wait without its new
        // callback being wiped.
        auto back = std::move(s.onReturned_);
        s.onReturned_ = nullptr;
        back();
    }
}

// A return is a loss followed by a regain: false sets left_, and the next true runs the callback.
// Outside AwayInSettings focus changes are ignored.
void NotificationAuthRequest::FocusChanged(bool focused) {
    NotificationAuthRequest& s = current();
    if (s.state_ != State::AwayInSettings || !s.onReturned_) return;
    if (!focused) {
        s.left_ = true;
        return;
    }
    if (!s.left_) return;  // a regain without a loss before it
    // Emptied before the call, so a further regain cannot run the same callback twice.
    auto back = std::move(s.onReturned_);
    s.onReturned_ = nullptr;
    s.left_ = false;
    back();
}

// Runs on the return from the settings, or at once when no page opened. If notifications are still
// off the flow ends here instead of showing the dialog again, which could go round without end.
void NotificationAuthRequest::recheck() {
    current().state_ = State::Rechecking;
    bool ok = false;
    const bool allowed = IsNotificationEnabled(ok);
    if (ok && allowed) return alarmStep();
    stop();
}

void NotificationAuthRequest::alarmStep() {
    current().state_ = State::AlarmStep;
    // The switch is read again because it may have been turned off while the user was away. The
    // dialog is worth showing only if the system has the setting and exact scheduling is not in
    // use yet.
    if (GameManager::openRealtimeNotification && IsExactAlarmSettingAvailable() && !IsUsingExactScheduling())
        return showAlarmDialog();
    stop();
}

void NotificationAuthRequest::showAlarmDialog() {
    current().state_ = State::AlarmDialog;
    try {
        NativeDialogs::showConfirm(
            "", engine::Localization::get("Misc/popup_open_alarm"),
            engine::Localization::get("Misc/Positive_OpenNotification"),
            engine::Localization::get("Misc/Negative_OpenNotification"),
            [] {
                // Caught inside the callback so that stop still runs; otherwise the state would
                // stay at AlarmDialog.
                try {
                    engine::Platform::localNotifications().requestExactScheduling();
                } catch (const std::exception& e) {
                    logFailure(std::string("the exact scheduling request failed: ") + e.what());
                }
                // The flow ends with the request and does not wait for its outcome.
                stop();
            },
            [] { stop(); });
    } catch (const std::exception& e) {
        logFailure(std::string("the alarm dialog could not open: ") + e.what());
        stop();
    }
}
