/*
 * Plays the notification system for tests: requests are recorded as text, and schedule() and
 * cancel() keep a map of what is pending. The public flags decide what the queries and settings
 * pages answer. No time passes here, so a delay is only stored and its entry does not expire.
 */
#pragma once
#include <map>
#include <stdexcept>

#include "engine/native/LocalNotifications.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

class FakeLocalNotifications final : public LocalNotifications {
public:
    struct Scheduled {
        std::string title, text;
        int delaySeconds = 0;
    };
    CallRecorder calls;
    bool enabledAnswer = true;
    bool enabledThrows = false;  // the system could not be asked
    bool exactSettingAvailable = false;
    bool exactGranted = true;
    bool settingsPageOpens = true;
    std::map<int, Scheduled> scheduled;  // what is pending now, by id

    void registerChannel(const NotificationChannel& c) override {
        calls.record("registerChannel", {c.id, c.name, c.description, c.groupId, c.groupName, std::to_string(c.importance)});
    }
    void schedule(int id, const std::string& title, const std::string& text, int delaySeconds) override {
        calls.record("schedule", {std::to_string(id), title, text, std::to_string(delaySeconds)});
        // A pending id is overwritten: scheduling id 7 twice leaves one entry here but two
        // recorded calls.
        scheduled[id] = {title, text, delaySeconds};
    }
    void cancel(int id) override {
        calls.record("cancel", {std::to_string(id)});
        // Erasing an id that is not pending does nothing, though the call is on record.
        scheduled.erase(id);
    }
    bool enabled() override {
        calls.record("enabled");
        // Thrown after recording, so a test can count the failed queries too.
        if (enabledThrows) throw std::runtime_error("notification manager unavailable");
        return enabledAnswer;
    }
    // This query and the next leave no record, unlike enabled().
    bool exactSchedulingSettingAvailable() override { return exactSettingAvailable; }
    bool usingExactScheduling() override { return exactGranted; }
    void requestExactScheduling() override { calls.record("requestExactScheduling"); }
    bool openNotificationSettings() override {
        calls.record("openNotificationSettings");
        return settingsPageOpens;
    }
    bool openAppSettings() override {
        calls.record("openAppSettings");
        return settingsPageOpens;
    }
};

}  // namespace engine
