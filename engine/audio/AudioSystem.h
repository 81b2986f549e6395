#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PlayRecord.h"
#include "engine/core/Engine.h"

namespace engine {

namespace detail {
class AudioCore;
}

// The engine's sound: the mixer groups with their exposed parameters, the
// listener volume, the output and the record of what played.
//   auto& audio = engine.service<AudioSystem>();
//   AudioSource se("SE", "SE");  se.playOneShot(clip, 0.45f);
// The output is the sound device when one opens, else the silent backend.
// The silent backend is chosen outright when the engine runs on a
// ManualClock (tests, scripted runs), when QUILLAMO_AUDIO=silent or when
// SDL_AUDIODRIVER=dummy (CI), so that tests never depend on a sound card;
// QUILLAMO_AUDIO=device forces a try of the device.
class AudioSystem : public Service, public System {
public:
    AudioSystem();
    ~AudioSystem() override;

    bool silent() const;
    std::string backendName() const;
    int outputRate() const;

    // Mixer parameters exposed by name ("voice_volume" in dB, "voice_pitch" as
    // a ratio, "bgm_volume", "ambience_volume", "se_volume", "master_volume").
    bool setMixerFloat(const std::string& parameter, float value);
    bool getMixerFloat(const std::string& parameter, float& value) const;
    // Adds a group below `parent` and exposes its volume as "<name>_volume".
    void addMixerGroup(const std::string& name, const std::string& parent = "Master");
    // Linear gain of a group with its parents; 0 for an unknown group.
    float groupGain(const std::string& group) const;

    void setListenerVolume(float volume);  // 0 … 1, over everything
    float listenerVolume() const;

    // The last 1000 starts, oldest first, and those still sounding.
    std::vector<PlayRecord> played() const;
    std::vector<PlayRecord> sounding() const;
    void clearPlayed();
    // Loudest sample of the last block mixed (tests check gains with it).
    float lastPeak() const;

    // The output changed (a headset plugged in or out). The window's event
    // loop reports it; a lost device is reopened, or replaced by the silent
    // backend, and then every listener hears about it.
    int addConfigurationListener(std::function<void(bool deviceWasChanged)> listener);
    void removeConfigurationListener(int id);
    void notifyConfigurationChanged(bool deviceWasChanged);

    void onPhase(Phase phase) override;
    // Fades move every frame; sounds that merely play need no frames.
    double secondsUntilNeeded() const override;
    const std::shared_ptr<detail::AudioCore>& core() const { return core_; }

private:
    void openBackend();
    std::shared_ptr<detail::AudioCore> core_;
    std::unique_ptr<AudioBackend> backend_;
    bool silentByChoice_ = false;  // tests, CI, QUILLAMO_AUDIO=silent: never try the device
    std::map<int, std::function<void(bool)>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
