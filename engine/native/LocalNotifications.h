#pragma once
#include <string>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::string groupId;
    std::string groupName;
    int importance = 3;  // none 0, low 2, default 3, high 4
};

// Notifications posted by the system at a later time, by id.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Replaces a scheduled notification with the same id.
    virtual void schedule(int id, const std::string& title, const std::string& text, int delaySeconds) = 0;
    // Cancels it if it has not been shown yet; an unknown id is no error.
    virtual void cancel(int id) = 0;
    // Whether the learner lets the app post notifications at all. May throw
    // when the system cannot be asked.
    virtual bool enabled() = 0;

    // Exact-minute scheduling, where the system makes it a permission of its
    // own: whether its settings page exists for the app, whether it is
    // granted, and the request that opens that page. A platform without the
    // distinction has no such page and schedules to the minute.
    virtual bool exactSchedulingSettingAvailable() { return false; }
    virtual bool usingExactScheduling() { return true; }
    virtual void requestExactScheduling() {}
    // Opens the system's notification settings of the app, or its details
    // page; false when there is none or it could not be opened.
    virtual bool openNotificationSettings() { return false; }
    virtual bool openAppSettings() { return false; }
};

}  // namespace engine
