#include "app/wiring/WiredStartupHooks.h"

#include "app/cloud/CloudWindowHooks.h"
#include "app/cloud/LoginFlowService.h"
#include "app/core/GameManager.h"
#include "app/native/NativeDialogs.h"
#include "app/orchard/PetManager.h"
#include "app/orchard/PlotManager.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"

namespace {
void missing(const char* what, const std::string& call) {
    engine::Log::tagged(engine::LogLevel::Warning, "Wiring", std::string(what) + " is not in the scene; " + call + " skipped");
}
}  // namespace

void WiredStartupHooks::loadSoundAssets() {
    if (SoundManager::me) SoundManager::me->LoadSoundAsset();
    else missing("SoundManager", "loadSoundAssets");
}

void WiredStartupHooks::startBackgroundMusic(int orchardId) {
    if (SoundManager::me) SoundManager::me->StartBGM(orchardId);
    else missing("SoundManager", "startBackgroundMusic");
}

void WiredStartupHooks::fadeMusic(float value, float seconds) {
    if (SoundManager::me) SoundManager::me->FadeBGMvalue(value, seconds, true);
}

void WiredStartupHooks::changeSceneBackground(int orchardId) {
    if (UIController::me) UIController::me->ChangeSceneBG(orchardId);
}

void WiredStartupHooks::setOrchardArrowVisible(bool shown) {
    if (UIController::me && UIController::me->OrchardBoardArrow) UIController::me->OrchardBoardArrow->setActive(shown);
}

void WiredStartupHooks::checkNewsAndRewards(bool checkNews) {
    if (UIController::me) UIController::me->CheckNewsAndRewards(checkNews);
    else missing("UIController", "checkNewsAndRewards");
}

void WiredStartupHooks::closeLoadingStart(bool returning) {
    if (UIController::me)
        UIController::me->CloseLoading_Start(returning);
    else
        StartupHooks::closeLoadingStart(returning);
}

void WiredStartupHooks::openWindow(const std::string& key) {
    if (UIController::me) UIController::me->openWindow(key);
    else missing("UIController", "openWindow " + key);
}

void WiredStartupHooks::initializePets(int orchardId) { PetManager::get().Initialize(orchardId); }

void WiredStartupHooks::initializePlots(int orchardId) {
    if (PlotManager::me) PlotManager::me->Initialize(orchardId);
    else missing("PlotManager", "initializePlots");
}

int WiredStartupHooks::plotLoadingNum() const { return PlotManager::loadingNum; }

void WiredStartupHooks::offerStoreRecovery(bool loggedIn, bool salvaged, int kept) {
    using engine::Localization;
    const std::string what = salvaged ? Localization::format("Startup/StoreSalvaged", std::to_string(kept))
                                      : Localization::get("Startup/StoreMissing");
    if (!loggedIn) {
        NativeDialogs::showAlert(Localization::get("Startup/StoreRecoveryTitle"), what,
                                 Localization::get("Startup/StoreRecoveryOk"), [] {});
        return;
    }
    NativeDialogs::showConfirm(
        Localization::get("Startup/StoreRecoveryTitle"), what + "\n" + Localization::get("Startup/StoreRestoreOffer"),
        Localization::get("Startup/StoreRestore"), Localization::get("Startup/StoreKeepDevice"),
        [] {
            // The login sent again answers the account's copy, which replaces
            // this device's rows; the account keeps its copy.
            LoginFlowService::pendingLoginCompleted = [](LoginCompletionResult result) {
                GameManager::ReleaseUploadHold(result != LoginCompletionResult::ExistingAccountRestored);
                if (result == LoginCompletionResult::ExistingAccountRestored) CloudWindowHooks::get().reloadAfterRestore();
            };
            LoginFlowService::SendTotalLoginData(false, nullptr);
        },
        [] { GameManager::ReleaseUploadHold(true); });
}
