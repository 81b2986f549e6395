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
    // Whether the learner lets the app post notifications at all.
    virtual bool enabled() = 0;
};

}  // namespace engine
