/*
 * Turns a non-fatal error report into one error-level log line holding the type name and message.
 */
#include "engine/native/desktop/DesktopCrashReports.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopCrashReports::recordError(const std::string& typeName, const std::string& message) {
    Log::tagged(LogLevel::Error, "CrashReport", "non-fatal " + typeName + ": " + message);
}

}  // namespace engine
