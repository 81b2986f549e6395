/*
 * Turns each vibration request into one info log line, whatever length was asked.
 */
#include "app/native/LoggedVibration.h"

#include <string>

#include "engine/core/Log.h"

void LoggedVibration::vibrate(int milliseconds) {
    engine::Log::tagged(engine::LogLevel::Info, "Vibration",
                        std::to_string(milliseconds) + " ms asked; a desktop cannot vibrate");
}
