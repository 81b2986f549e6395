#pragma once

namespace engine {

// The platform's states of the permission to post notifications.
enum class NotificationPermission {
    NotRequested = 0,
    Allowed = 1,
    Denied = 2,
    DeniedNeverAsk = 3,
    Pending = 4,  // asked; the learner has not answered yet
    Blocked = 5,  // switched off for the app in the system settings
};

// Runtime permissions. A request answers by changing the state, which the
// app polls (Pending until then).
class Permissions {
public:
    virtual ~Permissions() = default;
    virtual NotificationPermission notificationPermission() = 0;
    virtual void requestNotificationPermission() = 0;
};

}  // namespace engine
