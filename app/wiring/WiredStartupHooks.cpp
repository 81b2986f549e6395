#include "app/wiring/WiredStartupHooks.h"

#include "app/orchard/PetManager.h"
#include "app/orchard/PlotManager.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"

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
