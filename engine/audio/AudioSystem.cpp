/*
 * Owns the shared AudioCore and the backend that turns it into output, and moves both along once
 * per frame. openBackend() picks the device or the silent backend, at construction and again when
 * the output changes. Mixer, listener and record calls are thin wrappers that hold the core's
 * mutex, since the sound thread uses the same state. In the input phase the system steps fades,
 * advances the backend and then reaps. Configuration listeners live outside that mutex and are
 * called without it.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <strings.h>

#include "engine/audio/AudioCore.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// An unset variable matches nothing; the comparison ignores case, so "Silent" works too.
bool envIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && strcasecmp(v, value) == 0;
}

}  // namespace

AudioSystem::AudioSystem() : core_(std::make_shared<detail::AudioCore>()) {
    // The backend must exist before the system joins the engine, because onPhase uses backend_
    // without a check.
    openBackend();
    Engine::current().addSystem(Phase::Input, this);
}

AudioSystem::~AudioSystem() {
    if (Engine* e = Engine::currentOrNull()) e->removeSystem(this);
    backend_.reset();  // the sound thread stops before the core goes
}

void AudioSystem::openBackend() {
    // Let go of the old output before trying to open another.
    backend_.reset();
    const bool forceDevice = envIs("QUILLAMO_AUDIO", "device");
    // Time that moves only when told to (tests, scripted runs) cannot drive a
    // real device: playback must move with the frames instead.
    const bool manualClock = dynamic_cast<ManualClock*>(&Engine::current().clock()) != nullptr;
    // "silent" wins outright. "device" overrides both the dummy driver and a manual clock: with a
    // ManualClock and QUILLAMO_AUDIO=device the device is still tried.
    if (envIs("QUILLAMO_AUDIO", "silent") || (!forceDevice && (envIs("SDL_AUDIODRIVER", "dummy") || manualClock))) {
        Log::tagged(LogLevel::Info, "Audio", "silent output (no sound device asked for)");
        // Remembered so that a later output change does not go looking for a device. A failed open
        // leaves this false, so that case does try again.
        silentByChoice_ = true;
    } else {
        std::string error;
        auto device = std::make_unique<SdlAudioBackend>(core_, error);
        if (device->opened()) {
            backend_ = std::move(device);
            Log::tagged(LogLevel::Info, "Audio", "sound device open");
            return;
        }
        Log::tagged(LogLevel::Warning, "Audio", "no sound device opens (" + error + "); carrying on without sound");
    }
    {
        std::lock_guard lock(core_->mutex);
        // With no device to dictate a rate, the silent backend gets a fixed one, set before it is
        // created.
        core_->outputRate = 48000;
    }
    backend_ = std::make_unique<SilentAudioBackend>(core_);
}

bool AudioSystem::silent() const { return backend_->silent(); }
std::string AudioSystem::backendName() const { return backend_->name(); }

int AudioSystem::outputRate() const {
    std::lock_guard lock(core_->mutex);
    return core_->outputRate;
}

bool AudioSystem::setMixerFloat(const std::string& parameter, float value) {
    std::lock_guard lock(core_->mutex);
    return core_->mixer.setFloat(parameter, value);
}

bool AudioSystem::getMixerFloat(const std::string& parameter, float& value) const {
    std::lock_guard lock(core_->mutex);
    return core_->mixer.getFloat(parameter, value);
}

void AudioSystem::addMixerGroup(const std::string& name, const std::string& parent) {
    std::lock_guard lock(core_->mutex);
    core_->mixer.addGroup(name, parent);
    std::string param = name;
    std::transform(param.begin(), param.end(), param.begin(), [](unsigned char c) { return std::tolower(c); });
    // A group named "Footsteps" gets "footsteps_volume". The group keeps its own spelling, so
    // lookups by group name remain case-sensitive while the parameter is in lower case.
    core_->mixer.expose(param + "_volume", name, MixerParameter::VolumeDb);
}

float AudioSystem::groupGain(const std::string& group) const {
    std::lock_guard lock(core_->mutex);
    const MixerGroup* g = core_->mixer.group(group);
    // Covers the group and its ancestors, not the listener volume.
    return g ? g->linearGain() : 0.0f;
}

void AudioSystem::setListenerVolume(float volume) {
    std::lock_guard lock(core_->mutex);
    core_->listenerVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioSystem::listenerVolume() const {
    std::lock_guard lock(core_->mutex);
    return core_->listenerVolume;
}

std::vector<PlayRecord> AudioSystem::played() const {
    std::lock_guard lock(core_->mutex);
    // Copies the records out under the lock, so the caller can walk them while playback goes on.
    return {core_->records.begin(), core_->records.end()};
}

std::vector<PlayRecord> AudioSystem::sounding() const {
    std::lock_guard lock(core_->mutex);
    std::vector<PlayRecord> out;
    for (const auto& r : core_->records)
        if (r.sounding()) out.push_back(r);
    return out;
}

void AudioSystem::clearPlayed() {
    std::lock_guard lock(core_->mutex);
    // Records of voices still sounding are kept, so sounding() gives the same answer before and
    // after.
    std::erase_if(core_->records, [](const PlayRecord& r) { return !r.sounding(); });
}

float AudioSystem::lastPeak() const {
    std::lock_guard lock(core_->mutex);
    return core_->lastPeak;
}

int AudioSystem::addConfigurationListener(std::function<void(bool)> listener) {
    listeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void AudioSystem::removeConfigurationListener(int id) { listeners_.erase(id); }

void AudioSystem::notifyConfigurationChanged(bool deviceWasChanged) {
    // A lost device is reopened; a run that found none tries again, since a
    // headset may just have been plugged in.
    if (deviceWasChanged && !silentByChoice_) {
        Log::tagged(LogLevel::Info, "Audio", "sound output changed: reopening the device");
        openBackend();
    }
    // The copy keeps the loop valid when a listener adds or removes others. The count check skips
    // one removed earlier in this round; one added now is first called at the next change.
    auto copy = listeners_;  // a listener may unsubscribe while we call it
    for (auto& [id, fn] : copy)
        if (listeners_.count(id) && fn) fn(deviceWasChanged);
}

double AudioSystem::secondsUntilNeeded() const {
    std::lock_guard lock(core_->mutex);
    // One running fade asks for a frame straight away, since its volume moves in onPhase.
    for (const detail::SourceData* s : core_->sources)
        if (s && s->fading) return 0;
    return kNeverNeeded;
}

void AudioSystem::onPhase(Phase phase) {
    if (phase != Phase::Input) return;
    const double dt = Engine::current().time().unscaledDeltaTime;
    const double now = Engine::current().time().unscaledTime;
    {
        // Fades go first, so the sound advanced in this frame uses the new volumes, and a source
        // whose fade has ended can stop. The lock is dropped around advance() and taken again to
        // reap what has finished by then.
        std::lock_guard lock(core_->mutex);
        core_->stepFades(dt, now);
    }
    backend_->advance(dt);
    std::lock_guard lock(core_->mutex);
    core_->reap(now);
}

}  // namespace engine
