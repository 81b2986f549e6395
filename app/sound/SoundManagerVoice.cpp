// Voice playback of SoundManager: the voice channel's settings and the cache
// of open voice packs.
#include <algorithm>
#include <cmath>

#include "app/core/GameManager.h"
#include "app/core/StoreService.h"
#include "app/sound/SoundManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace {
constexpr const char* kTag = "SoundManager";
constexpr int kWordPack = static_cast<int>(soundPackID::Word);

// Unloads the pack explicitly before dropping the reference, so closing it does not wait for the
// last shared owner. An empty slot passes through unchanged.
void unloadSlot(std::shared_ptr<engine::VoicePack>& slot) {
    if (slot) slot->unload();
    slot.reset();
}
}  // namespace

// Two straight lines meet at the middle of the slider, so that 0.5 gives exactly the default: 0
// gives 0.1, 0.25 gives 0.25, 0.5 gives 0.4, 0.75 gives 0.7 and 1 gives 1. Settings outside 0 to 1
// are clamped to the ends.
float SoundManager::GetVoiceVolume(float p) {
    // NaN fails every comparison, so without this test it would fall into the upper half and come
    // out as a NaN volume.
    if (std::isnan(p) || p == 0.5f) return Voice_Volume_Default;
    if (p < 0.5f) {
        const float t = std::clamp(2 * p, 0.0f, 1.0f);
        return Voice_Volume_Min + (Voice_Volume_Default - Voice_Volume_Min) * t;
    }
    const float t = std::clamp(2 * (p - 0.5f), 0.0f, 1.0f);
    return Voice_Volume_Default + (1.0f - Voice_Volume_Default) * t;
}

// The two slow pitches cancel out (0.8 on the source times 1.25 on the mixer is 1). Both branches
// write every value, so a slow playback leaves nothing behind for the next normal one, and the
// volume setting is read afresh at each call.
void SoundManager::SetMixerAndSource(bool /*isSentence*/, bool isSlow) {
    auto& audio = engine::Engine::current().service<engine::AudioSystem>();
    audio.setMixerFloat("voice_volume", isSlow ? MixerVolume_dB_slowed : MixerVolume_dB);
    audioSourceForLearning.setPitch(isSlow ? SourcePitch_Slowed : 1.0f);
    audio.setMixerFloat("voice_pitch", isSlow ? MixerPitch_Slowed : MixerPitch_default);
    audioSourceForLearning.setVolume(GetVoiceVolume(GameManager::volume_voice));
}

void SoundManager::StopSound() {
    audioSourceForLearning.stop();
    auto clip = audioSourceForLearning.clip();
    // A clip found in soundDict_ is a cached effect that was played through this channel; it stays
    // loaded for its next use. Other clips go back to the pack they came from, if that pack still
    // exists.
    if (clip && !soundDict_.count(clip->name())) {
        if (auto pack = voiceClipPack_.lock()) pack->releaseClip(clip->name());
    }
    voiceClipPack_.reset();
    audioSourceForLearning.setClip(nullptr);
}

void SoundManager::PlaySoundEffectWithLearningSettings(const std::string& key) {
    // Looked up before StopSound(), so an unknown key leaves the current voice playing.
    auto clip = effectClip(key);
    if (!clip) return;
    StopSound();
    SetMixerAndSource(false, false);
    audioSourceForLearning.setClip(clip);
    audioSourceForLearning.play();
}

std::shared_ptr<engine::VoicePack> SoundManager::openPack(int pack, languageID language) {
    const std::string path = Data_SSS::GetFilePath(pack, static_cast<int>(language));
    // A missing file is the usual case of a pack not downloaded: no log line
    // here, the caller says "NO SOUND:".
    if (path.empty() || !engine::Files::exists(path)) return nullptr;
    return engine::VoicePack::openFile(path);
}

// Returns the playing time in seconds, or 0 when the pack or the clip is absent. The callers have
// already run StopSound(), which releases the previous clip.
float SoundManager::playFromPack(const std::shared_ptr<engine::VoicePack>& pack, const std::string& sound, bool isSlow) {
    auto clip = pack ? pack->loadClip(sound) : nullptr;
    if (!clip) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "NO SOUND:" + sound);
        return 0;
    }
    SetMixerAndSource(false, isSlow);
    audioSourceForLearning.setClip(clip);
    voiceClipPack_ = pack;
    audioSourceForLearning.play();
    const double length = clip->length();
    // At source pitch 0.8 a clip lasts 1 / 0.8 = 1.25 times as long: 2 s becomes 2.5 s.
    return static_cast<float>(isSlow ? length * MixerPitch_Slowed : length);
}

float SoundManager::PlaySound(const std::string& sound, bool isLocalize, bool isSlow) {
    // Must come first: the clip still on the channel may belong to the pack that is unloaded
    // below.
    StopSound();
    const languageID language = Data_SSS::GetLanguageID(isLocalize);
    auto& slot = isLocalize ? assetBundle_localize : assetBundle_pronounce;
    auto& loaded = isLocalize ? loaded_localize : loaded_pronounce;
    if (loaded != language) unloadSlot(slot);
    if (!slot) slot = openPack(kWordPack, language);
    // After a failed open the slot is marked none, so the next call tries the file again.
    loaded = slot ? language : languageID::none;
    return playFromPack(slot, sound, isSlow);
}

void SoundManager::unloadAll(std::map<int, std::shared_ptr<engine::VoicePack>>& packs) {
    for (auto& [id, pack] : packs)
        if (pack) pack->unload();
    packs.clear();
}

float SoundManager::PlaySentence(int orchardId, const std::string& sound, bool isSlow, bool isLocalize) {
    StopSound();
    const languageID language = Data_SSS::GetLanguageID(isLocalize);
    auto& packs = isLocalize ? sentenceAssetBundle_localize : sentenceAssetBundle_pronounce;
    auto& loaded = isLocalize ? loaded_sentence_localize : loaded_sentence_pronounce;
    // The map holds packs of one language at a time, so a change of language drops them all.
    if (loaded != language) unloadAll(packs);
    auto& pack = packs[orchardId];
    if (!pack) pack = openPack(orchardId, language);  // a failed entry is tried again next time
    loaded = language;
    return playFromPack(pack, sound, isSlow);
}

void SoundManager::LoadSoundAsset() {
    Data_SSS::RemoveStaleDownloads();
    languageID english = Data_SSS::GetLanguageID(false);
    if (!assetBundle_pronounce || loaded_pronounce != english) {
        const int lang = static_cast<int>(english);
        if (!Data_SSS::CheckAudio(kWordPack, lang)) {
            // Only a pack that is really gone turns the stored accent back to
            // US; an outdated one plays US for now and keeps the choice, so
            // its sound buttons offer the new version.
            if (!engine::Files::exists(Data_SSS::GetFilePath(kWordPack, lang))) {
                GameManager::pronounce = 0;
                StoreService::get().saveUserValue("pronounce", "0");
            }
            english = languageID::US;
        }
        unloadSlot(assetBundle_pronounce);
        assetBundle_pronounce = openPack(kWordPack, english);
        loaded_pronounce = assetBundle_pronounce ? english : languageID::none;
    }

    const languageID native = Data_SSS::GetLanguageID(true);
    // Unlike the English pack, the native one has no fallback: when it fails CheckAudio, the slot
    // is left as it was.
    if (assetBundle_localize && loaded_localize == native) return;
    if (!Data_SSS::CheckAudio(kWordPack, static_cast<int>(native))) return;
    unloadSlot(assetBundle_localize);
    assetBundle_localize = openPack(kWordPack, native);
    loaded_localize = assetBundle_localize ? native : languageID::none;
}
