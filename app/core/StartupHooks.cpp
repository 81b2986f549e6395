/*
 * Holds one shared set of start-up hooks, made with the defaults at first use, so get() has an
 * object to return before install() is called. Installing replaces that object, so a reference
 * from an earlier get() must not be kept across it. The default support mail takes its address and
 * texts from the virtual getters, so overriding a getter changes the mail.
 */
#include "app/core/StartupHooks.h"

#include "app/core/LoadingStartScript.h"
#include "app/core/SupportMail.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace {
std::shared_ptr<StartupHooks>& slot() {
    static std::shared_ptr<StartupHooks> hooks = std::make_shared<StartupHooks>();
    return hooks;
}
}  // namespace

StartupHooks& StartupHooks::get() { return *slot(); }

void StartupHooks::install(std::shared_ptr<StartupHooks> hooks) {
    slot() = hooks ? std::move(hooks) : std::make_shared<StartupHooks>();
}

std::string StartupHooks::supportAddress() const { return SupportMail::kDefaultAddress; }

void StartupHooks::openSupportEmail(const std::string& leadingBody) {
    SupportMail::Open(supportAddress(), leadingBody, supportDiagnosticInfo(), supportUsageNumbers());
}

void StartupHooks::closeLoadingStart(bool returning) {
    auto* screen = engine::Engine::current().findObjectOfType<LoadingStartScript>();
    if (!screen) return;
    // The fallback is stopped while the screen is still active; a close that is not a returning
    // one leaves it alone.
    if (returning) screen->StopLoadingFallback();
    screen->node()->setActive(false);
}
