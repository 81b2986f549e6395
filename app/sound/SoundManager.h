#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/sound/Data_SSS.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VoicePack.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// The app's one sound hub, a component of the main scene for the whole run:
// the effect, music, ambience and voice channels, the effect table, each
// orchard's music with its fades, and words and sentences from voice packs.
class SoundManager : public engine::Component {
public:
    static inline engine::Handle<SoundManager> me;

    static constexpr float MutedBGMPreviewVolume = 0.5f;
    static constexpr float MixerVolume_dB = 3.0f;
    static constexpr float MixerVolume_dB_slowed = 5.0f;
    static constexpr float MixerPitch_default = 1.0f;
    static constexpr float MixerPitch_Slowed = 1.25f;
    static constexpr float SourcePitch_Slowed = 0.8f;
    static constexpr float Voice_Volume_Min = 0.1f;
    static constexpr float Voice_Volume_Default = 0.4f;

    // Every effect key the app plays; each has a clip in assets/sounds/effects.
    static const std::set<std::string>& EffectKeys();

    SoundManager();
    ~SoundManager() override;

    void awake() override;
    void onDestroy() override;

    // Effects.
    void PlaySoundEffect(const std::string& key, float value, float pitch = 1);
    void StopAllCurrentSoundEffect();
    bool hasEffect(const std::string& key) const;

    // Music and ambience.
    void StartBGM(int orchardId);
    void StartBGM();
    void StopBGM();
    void FadeBGMvalue(float value, float duration, bool syncAmbient);
    void FadeAmbientValue(float value, float duration);
    void StartAmbientSound();
    void StopAmbientSound();
    void ResetBGMSelectionToDefault(int orchardId);
    void SetBGMSelectionPreview(bool enabled);
    static float GetBGMPreviewVolume();
    engine::Routine LoadAndPlayBGM(int orchardId, int musicId, int requestId);
    void OnAudioConfigurationChanged(bool deviceWasChanged);

    // Raised with the orchard id when its stored music choice goes back to
    // the built-in track.
    static int SubscribeBGMSelectionReset(std::function<void(int orchardId)> handler);
    static void UnsubscribeBGMSelectionReset(int id);

    // Voice.
    float PlaySound(const std::string& sound, bool isLocalize, bool isSlow);
    float PlaySentence(int orchardId, const std::string& sound, bool isSlow, bool isLocalize);
    void StopSound();
    void PlaySoundEffectWithLearningSettings(const std::string& key);
    void SetMixerAndSource(bool isSentence, bool isSlow);
    static float GetVoiceVolume(float settingPercentage);
    void LoadSoundAsset();

    // Channels.
    engine::AudioSource sfxSound{"sfxSound", "SE"};
    engine::AudioSource bgmSound{"bgmSound", "BGM"};
    engine::AudioSource ambientSound{"ambientSound", "Ambience"};
    engine::AudioSource audioSourceForLearning{"audioSourceForLearning", "Voice"};

    int bgmLoadRequestId = 0;
    bool isBGMPlaybackActive = false;
    bool isBGMSelectionPreview = false;
    bool isAmbientLoading = false;
    bool hasLoadedAmbient = false;

    // Open voice packs.
    std::shared_ptr<engine::VoicePack> assetBundle_pronounce, assetBundle_localize;
    languageID loaded_pronounce = languageID::none, loaded_localize = languageID::none;
    std::map<int, std::shared_ptr<engine::VoicePack>> sentenceAssetBundle_pronounce, sentenceAssetBundle_localize;
    languageID loaded_sentence_pronounce = languageID::none, loaded_sentence_localize = languageID::none;

private:
    std::shared_ptr<engine::AudioClip> effectClip(const std::string& key);
    float playFromPack(const std::shared_ptr<engine::VoicePack>& pack, const std::string& sound, bool isSlow);
    static void unloadAll(std::map<int, std::shared_ptr<engine::VoicePack>>& packs);
    std::shared_ptr<engine::VoicePack> openPack(int pack, languageID language);

    std::string effectsDir_;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> soundDict_;  // loaded on first use
    std::shared_ptr<engine::AudioClip> ambientClip_;
    std::weak_ptr<engine::VoicePack> voiceClipPack_;  // the pack the voice channel's clip came from
    int configurationListener_ = 0;
    engine::RoutineHandle effectStop_;
};
