/*
 * Logs each login attempt and answers it with a failure posted to the engine's main thread, so
 * done never runs inside login().
 */
#include "engine/native/desktop/DesktopSocialLogin.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void DesktopSocialLogin::login(SocialLoginKind kind, std::function<void(const SocialLoginResult&)> done) {
    Log::tagged(LogLevel::Warning, "SocialLogin",
                "login of kind " + std::to_string(static_cast<int>(kind)) + " is not available on this device");
    Engine* e = Engine::currentOrNull();
    // Without an engine there is no queue, and done is not called.
    if (!done || !e) return;
    e->mainThread().post([done = std::move(done)] {
        // ok keeps its default of false.
        SocialLoginResult r;
        r.error = "social login is not available on this device";
        done(r);
    });
}

}  // namespace engine
