/*
 * Hands the start-up's steps to the sound, hub, orchard and cloud services, and tells the learner
 * when the local store was salvaged or is missing. Two methods do more than forward:
 * closeLoadingStart falls back on the base class without a hub, and offerStoreRecovery can leave a
 * callback behind that finishes the restore once the login has answered.
 */
#include "app/wiring/WiredStartupHooks.h"

#include "app/cloud/CloudService.h"
#include "app/cloud/LoginFlowService.h"
#include "app/core/GameManager.h"
#include "app/native/NativeDialogs.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "app/ui/UIController.h"
#include "engine/locale/Localization.h"

void WiredStartupHooks::loadSoundAssets() { SoundService::get().loadAssets(); }

void WiredStartupHooks::startBackgroundMusic(int orchardId) { SoundService::get().startMusic(orchardId); }

void WiredStartupHooks::fadeMusic(float value, float seconds) { SoundService::get().fadeMusic(value, seconds); }

void WiredStartupHooks::changeSceneBackground(int orchardId) { HubService::get().changeSceneBackground(orchardId); }

void WiredStartupHooks::setOrchardArrowVisible(bool shown) { HubService::get().setOrchardArrowVisible(shown); }

void WiredStartupHooks::checkNewsAndRewards(bool checkNews) { HubService::get().checkNewsAndRewards(checkNews); }

void WiredStartupHooks::closeLoadingStart(bool returning) {
    // Without a hub the start loading screen still goes, without its fade.
    if (UIController::me) HubService::get().closeLoadingStart(returning);
    else StartupHooks::closeLoadingStart(returning);
}

void WiredStartupHooks::openWindow(const std::string& key) { HubService::get().openWindow(key); }

void WiredStartupHooks::initializePets(int orchardId) { OrchardService::get().loadPets(orchardId); }

void WiredStartupHooks::initializePlots(int orchardId) { OrchardService::get().loadPlots(orchardId); }

int WiredStartupHooks::plotLoadingNum() const { return OrchardService::get().loadingSteps(); }

void WiredStartupHooks::offerStoreRecovery(bool loggedIn, bool salvaged, int kept) {
    using engine::Localization;
    // With salvaged true and kept 12, the text is the salvaged message with 12 filled in;
    // otherwise kept is not used.
    const std::string what = salvaged ? Localization::format("Startup/StoreSalvaged", std::to_string(kept))
                                      : Localization::get("Startup/StoreMissing");
    // Without a login there is no account copy to offer, so the learner gets a notice with a
    // single button and nothing follows from it.
    if (!loggedIn) {
        NativeDialogs::showAlert(Localization::get("Startup/StoreRecoveryTitle"), what,
                                 Localization::get("Startup/StoreRecoveryOk"), [] {});
        return;
    }
    // The first handler starts the restore and leaves the upload hold in place until the login
    // completes; the second, for keeping the device's data, releases it at once.
    NativeDialogs::showConfirm(
        Localization::get("Startup/StoreRecoveryTitle"), what + "\n" + Localization::get("Startup/StoreRestoreOffer"),
        Localization::get("Startup/StoreRestore"), Localization::get("Startup/StoreKeepDevice"),
        [] {
            // The login sent again answers the account's copy, which replaces
            // this device's rows; the account keeps its copy.
            LoginFlowService::pendingLoginCompleted = [](LoginCompletionResult result) {
                // The argument is false only for ExistingAccountRestored; other results pass true,
                // just as keeping the device's data does. The hub reloads only after a restore,
                // and after the hold is released.
                GameManager::ReleaseUploadHold(result != LoginCompletionResult::ExistingAccountRestored);
                if (result == LoginCompletionResult::ExistingAccountRestored) HubService::get().reloadAfterRestore();
            };
            // Sent after the callback is set, so a result finds its handler even if it comes back
            // during this call.
            LoginFlowService::SendTotalLoginData(false, nullptr);
        },
        [] { GameManager::ReleaseUploadHold(true); });
}

void WiredStartupHooks::logEventCounter(const std::string& name,
                                        const std::vector<std::pair<std::string, std::string>>& parameters) {
    CloudService::get().logEventCounter(name, parameters);
}
