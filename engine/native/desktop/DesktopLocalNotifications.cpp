/*
 * Logs channels and reminders and keeps the delay of each scheduled reminder in a map by id.
 */
#include "engine/native/desktop/DesktopLocalNotifications.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopLocalNotifications::registerChannel(const NotificationChannel& channel) {
    Log::tagged(LogLevel::Info, "Notify", "channel " + channel.id + " registered");
}

void DesktopLocalNotifications::schedule(int id, const std::string& title, const std::string&, int delaySeconds) {
    // Scheduling an id again replaces its entry: id 7 at 60 s, then at 30 s, leaves one entry of
    // 30.
    scheduled_[id] = delaySeconds;
    Log::tagged(LogLevel::Info, "Notify",
                std::to_string(id) + " \"" + title + "\" in " + std::to_string(delaySeconds) + " s");
}

void DesktopLocalNotifications::cancel(int id) { scheduled_.erase(id); }

}  // namespace engine
