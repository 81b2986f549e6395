/*
 * Forwards the app's sound calls to the manager in SoundManager::me, looked up anew for each
 * forwarded call, so a manager that comes or goes with its scene needs no registration here. The
 * music pack size and the reset subscriptions go to static methods instead and work without a
 * manager.
 */
#include "app/sound/SoundFacade.h"

#include "app/sound/MusicDownloadService.h"
#include "app/sound/SoundManager.h"
#include "engine/core/Log.h"

namespace {
// A null `call` skips silently, as effects and fades do; the calls that start, stop or load
// something pass their name and leave a warning.
SoundManager* sound(const char* call) {
    SoundManager* s = SoundManager::me.get();
    if (!s && call) engine::Log::tagged(engine::LogLevel::Warning, "Sound", std::string("no sound manager; ") + call + " skipped");
    return s;
}
}  // namespace

void SoundFacade::playEffect(const std::string& key, float volume, float pitch) {
    if (SoundManager* s = sound(nullptr)) s->PlaySoundEffect(key, volume, pitch);
}

void SoundFacade::stopAllEffects() {
    if (SoundManager* s = sound(nullptr)) s->StopAllCurrentSoundEffect();
}

void SoundFacade::fadeMusic(float value, float seconds) {
    if (SoundManager* s = sound(nullptr)) s->FadeBGMvalue(value, seconds, true);
}

void SoundFacade::startMusic(int orchardId) {
    if (SoundManager* s = sound("startMusic")) s->StartBGM(orchardId);
}

void SoundFacade::loadAssets() {
    if (SoundManager* s = sound("loadAssets")) s->LoadSoundAsset();
}

void SoundFacade::stopMusic() {
    if (SoundManager* s = sound("stopMusic")) s->StopBGM();
}

void SoundFacade::resumeMusic() {
    // The overload without an orchard plays the clip already set; it neither chooses nor loads a
    // track.
    if (SoundManager* s = sound("resumeMusic")) s->StartBGM();
}

void SoundFacade::fadeMusicOnly(float value, float seconds) {
    if (SoundManager* s = sound(nullptr)) s->FadeBGMvalue(value, seconds, false);
}

void SoundFacade::fadeAmbience(float value, float seconds) {
    if (SoundManager* s = sound(nullptr)) s->FadeAmbientValue(value, seconds);
}

void SoundFacade::startAmbience() {
    if (SoundManager* s = sound("startAmbience")) s->StartAmbientSound();
}

void SoundFacade::playOnVoiceChannel(const std::string& key) {
    if (SoundManager* s = sound(nullptr)) s->PlaySoundEffectWithLearningSettings(key);
}

// True once a manager exists, even if no track is loaded yet.
bool SoundFacade::musicReady() const { return SoundManager::me.get() != nullptr; }

engine::Routine SoundFacade::musicPackDownloadSize(std::function<void(int64_t)> done) {
    return MusicDownloadService::GetDownloadSize(std::move(done));
}

void SoundFacade::setMusicChoicePreview(bool on) {
    if (SoundManager* s = sound(nullptr)) s->SetBGMSelectionPreview(on);
}

// The manager's handler list is static, so a caller may subscribe before a manager runs and must
// give the id back itself.
int SoundFacade::subscribeMusicChoiceReset(std::function<void(int)> handler) {
    return SoundManager::SubscribeBGMSelectionReset(std::move(handler));
}

void SoundFacade::unsubscribeMusicChoiceReset(int id) { SoundManager::UnsubscribeBGMSelectionReset(id); }
