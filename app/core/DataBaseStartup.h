#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/core/GameManager.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The start of the app: prepares both databases, loads the stored settings,
// hands over to sound, orchard, turtles, accounts and messages, and closes
// the start loading screen. Lives on a node of the main scene for the run;
// the routine runs once per launch, the first time the component is enabled.
// Every step names its stage and point first, so a failed or hung start can
// be located from the crash reports and from the watchdog.
class DataBaseStartup : public engine::Component {
public:
    static inline DataBaseStartup* me = nullptr;

    static constexpr int DB_VERSION = 1;
    static constexpr const char* kContentDbName = "quillamo_content.db";
    static constexpr const char* kUserDbName = "quillamo_user.db";
    static constexpr int kIntroNewsVersion = GameManager::kBuildNewsVersion;

    std::string UserdbPath;
    std::string ContentdbPath;
    bool IsUserDbReady = false;
    std::string InitializationStage = "not_started";
    std::string InitializationFailurePoint = "not_started";
    std::string InitializationFailureType;
    // The preference store had never been written: the very first launch.
    bool IsFirstLaunch = false;
    // The stored user database was damaged and was set aside here.
    std::string SetAsidePath;
    // The user database was missing or damaged: this start made it anew.
    bool UserDbMadeAnew = false;
    // Rows salvaged from the damaged database (UserDbMadeAnew), -1 when none was.
    int SalvagedRows = -1;
    // Tables and columns the schema check made again.
    std::vector<std::string> SchemaRepairs;

    // The full copy a logged-in learner's start uploads, unless the user
    // database was made anew (or still waits for the learner's choice): then
    // uploads are held and nothing is prepared.
    static void PrepareCloudCopy(bool userDbMadeAnew);

    void SetInitializationPoint(const std::string& stage, const std::string& point);
    void SetFailurePoint(const std::string& point);
    bool Finished() const { return InitializationStage == "complete"; }
    bool Failed() const { return !InitializationFailureType.empty(); }

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    std::string typeName() const override { return "DataBaseStartup"; }

private:
    engine::Routine Run();
    // Runs one step inside the start-up's guard; false once it failed.
    bool Step(const std::function<void()>& action);
    void StepUserDatabase(bool& needTemplate);
    // The language the run was started in wins over the stored one.
    static void UseLaunchLanguage();
    // The hub fades the start loading screen out; without a hub it goes at once.
    static void CloseLoadingStart(bool returning);
    bool started_ = false;
};
