/*
 * Keeps one replaceable set of hooks for the process, with defaults made on first use.
 */
#include "app/onboarding/OnboardingHooks.h"

#include "app/core/GameManager.h"
#include "engine/native/Platform.h"

namespace {
std::shared_ptr<OnboardingHooks>& slot() {
    static std::shared_ptr<OnboardingHooks> current = std::make_shared<OnboardingHooks>();
    return current;
}
}  // namespace

OnboardingHooks& OnboardingHooks::get() { return *slot(); }

void OnboardingHooks::install(std::shared_ptr<OnboardingHooks> hooks) {
    // Never left empty, since get dereferences the slot without a test.
    slot() = hooks ? std::move(hooks) : std::make_shared<OnboardingHooks>();
}

bool OnboardingHooks::loggedIn() const {
    // The login record may not exist yet; that counts as logged out.
    return GameManager::User_Data_Login && GameManager::User_Data_Login->is_login();
}

bool OnboardingHooks::openUrl(const std::string& url) { return engine::Platform::urlOpener().open(url); }
