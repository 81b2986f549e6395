#pragma once
#include <memory>

// What the cloud dialogs need of the hub and the orchard: the reload after
// the local data was replaced, and the pause of the real-time upload timer
// while a restore dialog is open. The app installs the real implementation;
// until then (and in tests) the defaults below apply.
class CloudWindowHooks {
public:
    virtual ~CloudWindowHooks() = default;

    // Reloads the settings, the language and the scene from the stored data.
    virtual void reloadAfterRestore() {}
    virtual void pauseRealtimeUpload(bool /*pause*/) {}

    static CloudWindowHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<CloudWindowHooks> hooks);
};
