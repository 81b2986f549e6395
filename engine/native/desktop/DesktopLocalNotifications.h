#pragma once
#include <map>

#include "engine/native/LocalNotifications.h"

namespace engine {

// Keeps the schedule in memory and logs it; a desktop run does not post
// system notifications after it has ended.
class DesktopLocalNotifications final : public LocalNotifications {
public:
    void registerChannel(const NotificationChannel& channel) override;
    void schedule(int id, const std::string& title, const std::string& text, int delaySeconds) override;
    void cancel(int id) override;
    bool enabled() override { return true; }

    size_t scheduledCount() const { return scheduled_.size(); }

private:
    std::map<int, int> scheduled_;  // id -> delay in seconds
};

}  // namespace engine
