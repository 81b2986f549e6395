#pragma once
// The running app's wiring for a test that launches it whole, and the
// process-wide state a real exit would drop, reset between two launches.
#include "app/core/CloudTransport.h"
#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/StartupScenes.h"
#include "app/ui/UIController.h"
#include "app/wiring/AppWiring.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Preferences.h"

namespace testing_support {

// Every hook answered by its owner, offline (the default transport answers at
// once with no reply), with the app's scenes registered.
inline void installRunningApp() {
    AppWiring::install();
    CloudTransport::install(nullptr);
    UIController::registerScene();
    StartupScenes::useFileCrashReports();
    StartupScenes::registerScenes(&AppWiring::buildMainContent);
}

inline void uninstallRunningApp() {
    AppWiring::uninstall();
    engine::Platform::reset();
}

// What the end of the process would drop.
inline void resetAfterLaunch() {
    engine::Localization::setLaunchLanguage("");
    DataBaseScript::CloseConnections();
    DBManager::Reset();
    engine::Preferences::close();
    LoadingDiagnostics::ResetForTests();
    engine::AppPaths::reset();
    GameManager::User_Data_Login.reset();
    GameManager::RealTime_Cache_Data.clear();
    GameManager::RealTime_Data = {};
    GameManager::hasShowStartIntro = GameManager::hasShowOrchardQuiz = false;
    GameManager::hasShowUserDataSurvey = GameManager::hasFinishUserDataSurvey = false;
    GameManager::dataSurvey_0 = GameManager::dataSurvey_1 = -1;
    GameManager::languageCode.clear();
    GameManager::language = 0;
    GameManager::newsVersion = 0;
    GameManager::startOrchardID = 0;
    GameManager::reclaimRewardDate.clear();
    GameManager::loginRewardDate.clear();
    Data_Plot::orchard_id = -1;
}

}  // namespace testing_support
