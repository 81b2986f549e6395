#include <string>
#include <vector>

#include "app/core/StartupScenes.h"
#include "app/demo/DemoScreen.h"
#include "app/runner/AppRunner.h"
#include "app/ui/UIController.h"
#include "app/wiring/AppWiring.h"

int main(int argc, char** argv) {
    AppWiring::install();
    // Scenes the app can start in (--scene NAME); without one it starts at the splash.
    DemoScreen::registerScene();
    UIController::registerScene();
    StartupScenes::useFileCrashReports();
    StartupScenes::registerScenes(&AppWiring::buildMainContent);
    std::vector<std::string> args(argv + 1, argv + argc);
    return quillamo::AppRunner(QUILLAMO_DEFAULT_ASSETS).run(args);
}
