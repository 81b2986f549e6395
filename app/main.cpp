#include <string>
#include <vector>

#include "app/demo/DemoScreen.h"
#include "app/runner/AppRunner.h"

int main(int argc, char** argv) {
    // Scenes the app can start in (--scene NAME).
    DemoScreen::registerScene();
    std::vector<std::string> args(argv + 1, argv + argc);
    return quillamo::AppRunner(QUILLAMO_DEFAULT_ASSETS).run(args);
}
