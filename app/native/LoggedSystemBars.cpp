/*
 * Logs that bar settings were applied and does nothing else.
 */
#include "app/native/LoggedSystemBars.h"

#include "engine/core/Log.h"

void LoggedSystemBars::apply() {
    engine::Log::tagged(engine::LogLevel::Info, "SystemBars", "Bar settings applied (a desktop has no bars to style)");
}
