#include "app/onboarding/OnboardingHooks.h"

#include "app/cloud/CloudService.h"
#include "app/core/StoreService.h"
#include "app/core/GameManager.h"
#include "app/orchard/OrchardService.h"
#include "app/ui/HubService.h"
#include "app/sound/SoundService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/native/Platform.h"

namespace {
std::shared_ptr<OnboardingHooks>& slot() {
    static std::shared_ptr<OnboardingHooks> current = std::make_shared<OnboardingHooks>();
    return current;
}
}  // namespace

OnboardingHooks& OnboardingHooks::get() { return *slot(); }

void OnboardingHooks::install(std::shared_ptr<OnboardingHooks> hooks) {
    slot() = hooks ? std::move(hooks) : std::make_shared<OnboardingHooks>();
}

void OnboardingHooks::saveUserValue(const std::string& key, const std::string& value) {
    StoreService::get().saveUserValue(key, value);
}

void OnboardingHooks::playEffect(const std::string& name, float volume) { SoundService::get().playEffect(name, volume); }

void OnboardingHooks::startMusic(int orchardId) { SoundService::get().startMusic(orchardId); }

void OnboardingHooks::setTouchCamera(bool on) { OrchardService::get().setTouchCamera(on); }

void OnboardingHooks::initializePets(int orchardId) { OrchardService::get().loadPets(orchardId); }

void OnboardingHooks::initializePlots(int orchardId) { OrchardService::get().loadPlots(orchardId); }

void OnboardingHooks::reloadRestoredAccount() {
    HubService::get().reloadAfterRestore(false);
}

engine::Node* OnboardingHooks::orchardBoard() const { return HubService::get().orchardBoard(); }

bool OnboardingHooks::loggedIn() const {
    return GameManager::User_Data_Login && GameManager::User_Data_Login->is_login();
}

void OnboardingHooks::beginEmailLogin(CloudService::LoginDone done) { CloudService::get().beginEmailLogin(std::move(done)); }

void OnboardingHooks::beginSocialLogin(int sdkLoginType, CloudService::LoginDone done) {
    CloudService::get().beginSocialLogin(sdkLoginType, std::move(done));
}

bool OnboardingHooks::openUrl(const std::string& url) { return engine::Platform::urlOpener().open(url); }
