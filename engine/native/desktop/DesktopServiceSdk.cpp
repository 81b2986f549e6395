/*
 * Stands in for the service and social SDKs by logging what would start and answering callbacks
 * directly, before the call that received them returns.
 */
#include "engine/native/desktop/DesktopServiceSdk.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopServiceSdk::start() {
    Log::tagged(LogLevel::Info, "ServiceSdk",
                "desktop stand-in started: events go to the analytics file, crash reports to the crash log; "
                "push messaging is off (no push service on a desktop)");
}

void DesktopServiceSdk::getToken(std::function<void(std::optional<std::string>)> done) {
    // The caller gets nullopt, the same answer as for a failed request.
    Log::tagged(LogLevel::Error, "ServiceSdk", "no push token on a desktop");
    done(std::nullopt);
}

void DesktopSocialAppSdk::init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    // Set before the callback, so that code run from it already sees isInitialized() return true.
    initialized_ = true;
    if (onInitComplete) onInitComplete();
}

void DesktopSocialAppSdk::activateApp() {
    Log::tagged(LogLevel::Info, "SocialSdk", "app activation noted (desktop stand-in: nothing is sent)");
}

}  // namespace engine
