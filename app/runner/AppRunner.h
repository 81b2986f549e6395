#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/runner/AppOptions.h"

namespace quillamo {

// Starts the engine as the command line asks: a window at 60 frames a second,
// a headless run of N frames on a stepped clock, or a scripted run.
class AppRunner {
public:
    explicit AppRunner(std::string builtInAssets) : builtInAssets_(std::move(builtInAssets)) {}
    // The process exit code: 0 done, 1 a script line failed, 2 a bad command line.
    int run(const std::vector<std::string>& args);
    // Runs once the engine exists, before the first scene loads (the app's
    // persistent link handler); empty clears it.
    static void setStartHook(std::function<void()> hook);
    // Called once a script has run, with the app still up (a test looks at
    // the live screen; its own checks decide, the exit code stays the script's).
    std::function<void()> afterScript;

private:
    int runScript(const AppOptions& o);
    int runHeadless(const AppOptions& o);
    int runWindow(const AppOptions& o);
    bool writeScreenshot(const AppOptions& o);
    void openLogFile();
    std::string builtInAssets_;
};

}  // namespace quillamo
