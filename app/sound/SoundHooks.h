#pragma once
#include <memory>
#include <string>

// What the sound layer needs of subsystems built elsewhere: the store's user
// values and the hub's download dialog. The app installs the real
// implementation; until then (and in tests) the defaults below apply.
class SoundHooks {
public:
    virtual ~SoundHooks() = default;

    // A user value saved with its real-time mirror.
    virtual void saveUserValue(const std::string& key, const std::string& value);
    // Opens the hub's download dialog for the request in DownloadSoundRequest.
    virtual void openDownloadSound();

    static SoundHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<SoundHooks> hooks);
};
