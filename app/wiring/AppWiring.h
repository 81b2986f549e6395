#pragma once

// Installs the app's real hook implementations and the cloud transport, and
// builds the hub, the orchard and the sound manager into the main scene.
class AppWiring {
public:
    // Once, before the scenes are registered.
    static void install();
    // The main scene's content; StartupScenes runs it when the scene is built.
    static void buildMainContent();
    // Restores every hook's default (tests).
    static void uninstall();
};
