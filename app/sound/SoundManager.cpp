/*
 * Plays effects, background music and ambience on separate sources, with the user's switches and
 * volumes applied to each. Starting music picks the orchard's track, loads it in a routine when it
 * is not the one already set, and fades it in; a request number drops a load that a later start or
 * stop has overtaken. Music and ambience share isBGMPlaybackActive, which decides whether a
 * freshly loaded clip or an audio configuration change may start sound. awake() has to come first,
 * as it sets the effects folder and the looping.
 */
#include "app/sound/SoundManager.h"

#include <cmath>
#include <filesystem>

#include "app/core/GameManager.h"
#include "app/core/SceneryDigits.h"
#include "app/sound/MusicDownloadService.h"
#include "app/core/StoreService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"

namespace {
constexpr const char* kTag = "SoundManager";
constexpr int kOrchards = 15;

// Kept outside the manager, so subscriptions outlast the manager of one scene.
std::map<int, std::function<void(int)>>& resetHandlers() {
    static std::map<int, std::function<void(int)>> handlers;
    return handlers;
}
int nextResetHandler = 1;

void fadeTo(engine::AudioSource& source, float target, float duration) {
    if (duration <= 0) source.setVolume(target);
    else source.fadeVolume(target, duration);
}

// The orchard's digit of the stored choice; a missing or odd digit is the
// built-in track.
int chosenTrack(int orchardId) {
    return SceneryDigits::digitOf(GameManager::orchardSceneBGM, orchardId, 10, "music");
}
}  // namespace

const std::set<std::string>& SoundManager::EffectKeys() {
    static const std::set<std::string> keys = {
        "click_2", "woosh3", "upgrade", "wrong2", "pop_correct", "pop_correct_smaller", "success", "fail",
        "TA_success", "countdown1", "countdown2", "type", "dot2", "dot", "pop_cork4", "bubble_break1", "dong3",
        "waterdrop_all", "flip01", "door_slide5", "door_close1", "turtle_drop", "celebrate", "pop_dumdum", "cronch",
        "firework", "egg_crack01", "egg_crack02", "egg_crack03", "egg_crack04", "hi"};
    return keys;
}

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

void SoundManager::awake() {
    me = this;
    effectsDir_ = (std::filesystem::path(engine::AppPaths::packagedAssets()) / "sounds" / "effects").string();
    // Checks the whole list once at start, so a missing file shows in the log before its effect is
    // first needed.
    for (const auto& key : EffectKeys())
        if (!engine::Files::exists(effectsDir_ + "/" + key + ".ogg"))
            engine::Log::tagged(engine::LogLevel::Error, kTag, "effect clip missing, it will stay silent: " + key);
    auto& audio = engine::Engine::current().service<engine::AudioSystem>();
    configurationListener_ = audio.addConfigurationListener([this](bool changed) { OnAudioConfigurationChanged(changed); });
    bgmSound.setLoop(true);
    ambientSound.setLoop(true);
    Data_SSS::DeleteOldAudioFiles(kOrchards);
}

void SoundManager::onDestroy() {
    // The listener captures this object and must go before it does. Without a current engine there
    // is no audio system to ask.
    if (configurationListener_ && engine::Engine::currentOrNull())
        engine::Engine::current().service<engine::AudioSystem>().removeConfigurationListener(configurationListener_);
    configurationListener_ = 0;
    StopSound();
    for (auto* slot : {&assetBundle_pronounce, &assetBundle_localize})
        if (*slot) {
            (*slot)->unload();
            slot->reset();
        }
    loaded_pronounce = loaded_localize = languageID::none;
    unloadAll(sentenceAssetBundle_pronounce);
    unloadAll(sentenceAssetBundle_localize);
    // A newer manager may already have taken the place in its awake(); then it stays.
    if (me.get() == this) me = nullptr;
}

// ---- Effects ----

bool SoundManager::hasEffect(const std::string& key) const {
    // Until a key's first load the list answers; after that the result of the load does.
    return soundDict_.count(key) ? soundDict_.at(key) != nullptr : EffectKeys().count(key) > 0;
}

std::shared_ptr<engine::AudioClip> SoundManager::effectClip(const std::string& key) {
    if (!EffectKeys().count(key)) return nullptr;
    auto it = soundDict_.find(key);
    if (it != soundDict_.end()) return it->second;
    // A missing clip was logged at start; it stays null and silent.
    const std::string path = effectsDir_ + "/" + key + ".ogg";
    auto clip = engine::Files::exists(path) ? engine::AudioClip::loadFile(path) : nullptr;
    // A null is stored too, so a missing file is looked up on disk only once.
    soundDict_[key] = clip;
    return clip;
}

void SoundManager::PlaySoundEffect(const std::string& key, float value, float pitch) {
    if (!GameManager::openSoundEffect) return;
    auto clip = effectClip(key);
    if (!clip) return;
    // A stop still in its short wait is called off, or its fade would silence the effect started
    // here.
    if (effectStop_.valid() && !effectStop_.isDone()) stopRoutine(effectStop_);
    sfxSound.setPitch(pitch);
    sfxSound.setVolume(GameManager::volume_soundEffect * value);
    sfxSound.playOneShot(clip);
}

void SoundManager::StopAllCurrentSoundEffect() {
    // A second call during the wait leaves the first one's timing alone.
    if (effectStop_.valid() && !effectStop_.isDone()) return;
    effectStop_ = startRoutine([](SoundManager* self) -> engine::Routine {
        co_await engine::WaitSecondsRealtime{0.05};
        self->sfxSound.fadeVolume(0, 0.3, engine::FadeEnd::Stop);
    }(this));
}

// ---- Music ----

void SoundManager::StartBGM(int orchardId) {
    // If request 5 is waiting for the catalogue when another start makes the number 6, request 5
    // finds the difference at its next check and ends.
    const int requestId = ++bgmLoadRequestId;
    // Must be set before the ambience call below, which plays only while this is true.
    isBGMPlaybackActive = true;
    StartAmbientSound();
    const int musicId = chosenTrack(orchardId);
    if (musicId != GameManager::sceneBGM || !bgmSound.clip()) {
        startRoutine(LoadAndPlayBGM(orchardId, musicId, requestId));
        return;
    }
    // The right track is already set, so it restarts from silence and fades in without a load.
    bgmSound.setVolume(0);
    bgmSound.stop();
    bgmSound.play();
    FadeBGMvalue(1, 0.5f, true);
}

void SoundManager::StartBGM() {
    isBGMPlaybackActive = true;
    FadeBGMvalue(1, 0.5f, true);
    bgmSound.play();
    StartAmbientSound();
}

void SoundManager::StopBGM() {
    isBGMPlaybackActive = false;
    // Overtakes a load still under way, which then ends without changing the clip or the stored
    // track.
    ++bgmLoadRequestId;
    bgmSound.stop();
    ambientSound.stop();
}

engine::Routine SoundManager::LoadAndPlayBGM(int orchardId, int musicId, int requestId) {
    auto current = [this, requestId] { return requestId == bgmLoadRequestId; };
    // Only a track that is really not on the device resets the stored choice;
    // a catalogue that cannot be reached right now leaves it for next time.
    bool reallyMissing = false;
    if (musicId > 0) {
        bool available = false;
        // The request number is checked again after each wait, since a start or stop may have come
        // in between.
        co_await MusicDownloadService::EnsureCatalogLoaded([&](bool ok) { available = ok; });
        if (!current()) co_return;
        if (!available) {
            engine::Log::tagged(engine::LogLevel::Warning, kTag,
                                "music catalogue unavailable, the built-in track plays instead");
            musicId = 0;
        } else if (!MusicDownloadService::isTrackDownloaded("bgm0" + std::to_string(musicId))) {
            musicId = 0;
            reallyMissing = true;
        }
    }
    auto clip = MusicDownloadService::LoadClip("bgm0" + std::to_string(musicId));
    // The load is asynchronous by contract: a newer request in the meantime wins.
    co_await engine::NextFrame{};
    // With no clip the source and sceneBGM stay as they were.
    if (!current() || !clip) co_return;
    bgmSound.stop();
    // The old clip is taken off and the volume set to 0 before the new one goes in, so the fade
    // below rises from silence.
    bgmSound.setClip(nullptr);
    bgmSound.setVolume(0);
    bgmSound.setLoop(true);
    bgmSound.setClip(clip);
    if (isBGMPlaybackActive) {
        bgmSound.play();
        FadeBGMvalue(1, 0.5f, true);
    }
    // Records the track really set, not the one chosen. With choice 3 and no catalogue this
    // becomes 0, so the next start for that orchard sees 3 against 0 and tries the load again.
    GameManager::sceneBGM = musicId;
    if (reallyMissing) ResetBGMSelectionToDefault(orchardId);
}

void SoundManager::ResetBGMSelectionToDefault(int orchardId) {
    std::string& text = GameManager::orchardSceneBGM;
    // A digit missing from a short string already reads as the built-in track.
    if (!SceneryDigits::validOrchard(orchardId) || static_cast<size_t>(orchardId) >= text.size() ||
        text[static_cast<size_t>(orchardId)] == '0')
        return;
    text = SceneryDigits::withDigit(text, orchardId, 0);
    // The choice is changed and saved before the handlers run, so a handler that reads it finds
    // the new value.
    StoreService::get().saveUserValue("orchardSceneBGM", text);
    // A handler may unsubscribe itself while it runs.
    auto handlers = resetHandlers();
    for (auto& [id, handler] : handlers)
        if (handler) handler(orchardId);
}

int SoundManager::SubscribeBGMSelectionReset(std::function<void(int)> handler) {
    // Ids count up and are not reused, so a late unsubscribe cannot remove someone else's handler.
    const int id = nextResetHandler++;
    resetHandlers()[id] = std::move(handler);
    return id;
}

void SoundManager::UnsubscribeBGMSelectionReset(int id) { resetHandlers().erase(id); }

// The value is a fraction of the user's volume: 0.5 at a music volume of 0.6 fades to 0.3. The
// preview is tested first, so a track can be tried out with music switched off. Otherwise
// switched-off music drops to 0 at once, without a fade, while the source may go on running.
void SoundManager::FadeBGMvalue(float value, float duration, bool syncAmbient) {
    if (isBGMSelectionPreview) fadeTo(bgmSound, GetBGMPreviewVolume() * value, duration);
    else if (GameManager::openMusic) fadeTo(bgmSound, GameManager::volume_music * value, duration);
    else bgmSound.setVolume(0);
    if (syncAmbient) FadeAmbientValue(value, duration);
}

void SoundManager::FadeAmbientValue(float value, float duration) {
    // Ambience has its own switch and can sound while music is off.
    if (!GameManager::openAmbient) {
        ambientSound.setVolume(0);
        return;
    }
    fadeTo(ambientSound, GameManager::volume_ambient * value, duration);
}

float SoundManager::GetBGMPreviewVolume() {
    // Switched-off music and a volume of 0 both use the fixed preview volume, so a preview does
    // not follow them into silence.
    if (!GameManager::openMusic) return MutedBGMPreviewVolume;
    return GameManager::volume_music > 0 ? GameManager::volume_music : MutedBGMPreviewVolume;
}

void SoundManager::SetBGMSelectionPreview(bool enabled) {
    if (enabled == isBGMSelectionPreview) return;
    isBGMSelectionPreview = enabled;
    // Leaving the preview restores the user's volume at once. Entering it changes no volume here;
    // the next FadeBGMvalue() applies the preview level.
    if (!enabled) bgmSound.setVolume(GameManager::openMusic ? GameManager::volume_music : 0);
}

void SoundManager::StartAmbientSound() {
    if (hasLoadedAmbient && ambientSound.clip()) {
        // Ambience that already plays is not restarted, so repeated music starts do not make it
        // jump back to its beginning.
        if (isBGMPlaybackActive && !ambientSound.isPlaying()) ambientSound.play();
        FadeAmbientValue(1, 0.5f);
        return;
    }
    if (isAmbientLoading) return;
    isAmbientLoading = true;
    ambientSound.setVolume(0);
    ambientClip_ = MusicDownloadService::LoadClip("Ambience");
    isAmbientLoading = false;
    ambientSound.setLoop(true);
    ambientSound.setClip(ambientClip_);
    // A failed load leaves this false, so the next call tries again.
    hasLoadedAmbient = ambientClip_ != nullptr;
    if (isBGMPlaybackActive && hasLoadedAmbient) {
        ambientSound.play();
        FadeAmbientValue(1, 0.5f);
    }
}

void SoundManager::StopAmbientSound() { ambientSound.stop(); }

void SoundManager::OnAudioConfigurationChanged(bool) {
    // Music that was stopped must not come back because the audio configuration changed.
    if (!isBGMPlaybackActive) return;
    bgmSound.play();
    StartAmbientSound();
}
