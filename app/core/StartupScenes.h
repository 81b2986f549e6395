#pragma once
#include <functional>

// The app's two start scenes: the splash ("Splash") and the main scene
// ("IndexScene"), which holds the start-up component, the start loading
// screen and whatever the app builds into it (the hub).
class StartupScenes {
public:
    static constexpr const char* kMainScene = "IndexScene";
    // Above the hub's windows, below the splash.
    static constexpr int kLoadingSortOrder = 30000;

    // `buildContent` runs first when the main scene is built; may be empty.
    static void registerScenes(std::function<void()> buildContent = {});
    // The main scene's own nodes, without the content (tests).
    static void buildMain();
    // On a desktop the crash reporter is a local file, ready at once.
    static void useFileCrashReports();
};
