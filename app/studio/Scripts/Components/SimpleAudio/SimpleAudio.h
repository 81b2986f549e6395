#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// A self-making audio host beside the app's own sound layer: one music
// channel, one looping lobby-music channel and recycled one-shot effect
// channels, routed through the studio's four mixer groups, with music and
// effect mutes kept in the preference store. Everything it holds belongs to
// its component, which dies with the engine run.
class SimpleAudio : public engine::Component {
public:
    enum class AudioOutput { Sfx = 0, Voice = 1 };
    static constexpr const char* PP_IsMusicMute = "IsMusicMute";
    static constexpr const char* PP_IsSfxMute = "PP_IsSfxMute";
    // The studio's groups in the engine's mixer, apart from the app's own.
    static constexpr const char* kSfxGroup = "SimpleAudio/Sfx";
    static constexpr const char* kVoiceGroup = "SimpleAudio/Voice";
    static constexpr const char* kMusicGroup = "SimpleAudio/Music";
    static constexpr const char* kLobbyGroup = "SimpleAudio/LobbyMusic";
    static constexpr float kMutedDb = -80;

    // The host, made on first use (with the studio's mixer groups).
    static SimpleAudio* Instance();
    // Makes the host; without a mixer both mutes act on the listener volume.
    static SimpleAudio* Initiate(bool withMixer = true);

    static bool IsMusicMute();
    static void SetMusicMute(bool muted);
    static bool IsSfxMute();
    static void SetSfxMute(bool muted);

    void ApplyMusicState();
    void ApplySFXState();
    bool hasMixer() const { return hasMixer_; }
    // The unmuted levels read when the host was made.
    float oriVolumeMusic() const { return oriVolumeMusic_; }

    void PlayMusic(std::shared_ptr<engine::AudioClip> clip);
    void PlayMusicPreview(std::shared_ptr<engine::AudioClip> clip);  // from 10 s in
    void StopMusic();
    void PlayLobbyMusic(std::shared_ptr<engine::AudioClip> clip);
    void StopLobbyMusic();
    bool IsMusicPlaying() const;
    bool IsMusicPlaying(const std::shared_ptr<engine::AudioClip>& clip) const;
    bool IsLobbyMusicPlaying() const;
    float GetMusicProgress() const;
    float GetMusicPlayTime() const;
    void PlaySFX(std::shared_ptr<engine::AudioClip> clip, AudioOutput output = AudioOutput::Sfx);
    // One of the clips, picked at random; the array must hold one at least.
    void PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, AudioOutput output = AudioOutput::Sfx);

    size_t idleEffectChannels() const { return sources_.size(); }
    size_t effectChannels() const { return effectChannels_.size(); }

    void start() override;

private:
    engine::AudioSource& music();
    engine::AudioSource& lobby();
    engine::Routine playEffect(engine::AudioSource* channel);
    static std::string volumeParameter(const char* group);
    static engine::Handle<SimpleAudio> instance_;

    bool hasMixer_ = false;
    float oriVolumeSFX_ = 0, oriVolumeVoice_ = 0, oriVolumeMusic_ = 0, oriVolumeLobby_ = 0;
    std::unique_ptr<engine::AudioSource> music_, lobby_;
    std::vector<std::unique_ptr<engine::AudioSource>> effectChannels_;
    std::deque<engine::AudioSource*> sources_;  // idle effect channels, first in first out
};
