#pragma once
#include "engine/native/Permissions.h"

namespace engine {

// A desktop asks for no permission to show the app's reminders.
class DesktopPermissions final : public Permissions {
public:
    NotificationPermission notificationPermission() override { return NotificationPermission::Allowed; }
    void requestNotificationPermission() override {}
};

}  // namespace engine
