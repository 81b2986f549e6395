/*
 * Logs what would have been shared; nothing is opened, copied or sent.
 */
#include "engine/native/desktop/DesktopShare.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopShare::shareText(const std::string& subject, const std::string& message) {
    Log::tagged(LogLevel::Info, "Share", "text \"" + subject + "\": " + message);
}

// The message is left out of the log line; the type appears as its enum number, so a video is
// logged as type 2.
void DesktopShare::shareFile(const std::string& path, ShareType type, const std::string& subject,
                             const std::string&) {
    Log::tagged(LogLevel::Info, "Share",
                "file of type " + std::to_string(static_cast<int>(type)) + " \"" + subject + "\" at " + path);
}

}  // namespace engine
