#pragma once

namespace engine {
class Engine;
}

// Installs the app's real hook implementations and the cloud transport, and
// builds the hub, the orchard and the sound manager into the main scene.
class AppWiring {
public:
    // Once, before the scenes are registered.
    static void install();
    // The subsystems' facades registered with `engine`: the store, sound, the
    // hub, the orchard, the course window and the cloud. buildMainContent
    // does it first; a test that builds parts of the app alone may call it.
    static void provideServices(engine::Engine& engine);
    // The main scene's content; StartupScenes runs it when the scene is built.
    static void buildMainContent();
    // Restores every hook's default (tests).
    static void uninstall();
};
