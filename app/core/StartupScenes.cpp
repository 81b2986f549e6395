/*
 * Registers the two start scenes and puts the main one together. The main scene's builder runs
 * later than the registration, so it keeps its own copy of buildContent; that content goes in
 * first, then the loading canvas, GameManager and DataBaseStartup. Choosing the file crash
 * reporter is a separate step that builds no scene.
 */
#include "app/core/StartupScenes.h"

#include <memory>

#include "app/core/DataBaseStartup.h"
#include "app/core/FileCrashReports.h"
#include "app/core/GameManager.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/LoadingStartScript.h"
#include "app/core/Splash.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/native/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

void StartupScenes::registerScenes(std::function<void()> buildContent) {
    Splash::registerScene();
    engine::SceneManager::registerScene(kMainScene, [buildContent](engine::Scene&) {
        if (buildContent) buildContent();
        buildMain();
    });
}

void StartupScenes::buildMain() {
    engine::ui::Canvas* canvas = engine::ui::UiFactory::canvas("LoadingStartCanvas", kLoadingSortOrder);
    LoadingStartScript::build(canvas->node());
    // The global state's component: the back key's quit confirmation for the whole run.
    engine::Node::create("GameManager")->addComponent<GameManager>();
    // Added last, so the loading screen and GameManager already exist when this component arrives.
    engine::Node::create("DataBase")->addComponent<DataBaseStartup>();
}

void StartupScenes::useFileCrashReports() {
    engine::Platform::setCrashReports(std::make_shared<FileCrashReports>());
    LoadingDiagnostics::EnableCrashReporter();
}
