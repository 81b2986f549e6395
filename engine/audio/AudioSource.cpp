/*
 * Drives one channel by editing a SourceData record that the shared AudioCore also sees through a
 * raw pointer in its sources list. The constructor registers the record and the destructor stops
 * and removes it, both under the core's mutex, which also guards the state changes in between.
 * play() and playOneShot() prepare the pitch-shifted clip and its stream without the lock, then
 * take it to check that nothing changed and to install the voice. Volume, pitch and fade calls
 * merely store settings in the record; they start no voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioCore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

double now() {
    // Without an engine the clock reads 0, so a source can still be stopped or destroyed after the
    // engine has gone.
    Engine* e = Engine::currentOrNull();
    return e ? e->time().unscaledTime : 0.0;
}

float shiftOf(const detail::SourceData& s) { return s.group ? s.group->effectivePitchShift() : 1.0f; }

}  // namespace

AudioSource::AudioSource(std::string name, const std::string& group) : d_(std::make_unique<detail::SourceData>()) {
    d_->name = std::move(name);
    // The shared pointer keeps the core alive for as long as this source exists, even if the
    // AudioSystem is destroyed first.
    if (Engine* e = Engine::currentOrNull()) core_ = e->service<AudioSystem>().core();
    if (!core_) core_ = std::make_shared<detail::AudioCore>();  // no engine: a source that only keeps state
    std::lock_guard lock(core_->mutex);
    d_->group = core_->mixer.group(group);
    if (!d_->group) d_->group = core_->mixer.group("Master");
    core_->sources.push_back(d_.get());
}

AudioSource::~AudioSource() {
    std::lock_guard lock(core_->mutex);
    // Stop and unregister under one lock, before d_ is freed; otherwise the core's list would hold
    // a dangling pointer.
    core_->stopSource(*d_, now());
    std::erase(core_->sources, d_.get());
}

const std::string& AudioSource::name() const { return d_->name; }

void AudioSource::setGroup(const std::string& group) {
    std::lock_guard lock(core_->mutex);
    d_->group = core_->mixer.group(group);
    if (!d_->group) d_->group = core_->mixer.group("Master");
}

std::string AudioSource::group() const {
    std::lock_guard lock(core_->mutex);
    return d_->group ? d_->group->name : "";
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    std::lock_guard lock(core_->mutex);
    if (d_->main) {
        core_->stopVoice(*d_->main, now());
        d_->main.reset();
    }
    d_->clip = std::move(clip);
    // A start time set for the old clip must not carry over to the new one.
    d_->pendingStart = 0;
}

std::shared_ptr<AudioClip> AudioSource::clip() const {
    std::lock_guard lock(core_->mutex);
    return d_->clip;
}

std::shared_ptr<PlaybackHandle> AudioSource::play() {
    // A pitch-shifted variant takes milliseconds to make: not while the sound
    // thread waits for the lock.
    std::shared_ptr<AudioClip> clip;
    float shift = 1;
    {
        // Snapshot the clip and the shift. The shared_ptr copy keeps the clip alive while the
        // variant is made without the lock.
        std::lock_guard lock(core_->mutex);
        clip = d_->clip;
        shift = shiftOf(*d_);
    }
    std::shared_ptr<const AudioClip> variant = clip ? clip->pitchShifted(shift) : nullptr;
    auto stream = variant ? detail::streamFor(*variant) : nullptr;  // opening one reads its headers
    std::lock_guard lock(core_->mutex);
    const double t = now();
    // The old voice is stopped this late on purpose: it can keep sounding while the new variant is
    // prepared.
    if (d_->main) {
        core_->stopVoice(*d_->main, t);
        d_->main.reset();
    }
    if (!d_->clip) {
        auto h = std::make_shared<PlaybackHandle>("");
        // Finished before it is returned, so a routine awaiting it does not wait for a voice that
        // never starts.
        h->finish(false);
        return h;
    }
    detail::VoiceData v;
    // The prepared variant counts only if clip and shift are still those of the snapshot.
    // Otherwise it is made again here, under the lock, at the cost of holding it longer.
    if (d_->clip == clip && shiftOf(*d_) == shift) {
        v.clip = variant;
        v.stream = std::move(stream);
    } else {
        v.clip = d_->clip->pitchShifted(shiftOf(*d_));
        v.stream = detail::streamFor(*v.clip);
    }
    v.loop = d_->loop;
    // Seconds become frames: 1.5 s at 44100 Hz is frame 66150. The upper clamp puts a start time
    // past the end at the clip's length.
    v.position = std::clamp(d_->pendingStart * d_->clip->sampleRate(), 0.0, static_cast<double>(d_->clip->frames()));
    v.handle = std::make_shared<PlaybackHandle>(d_->clip->name());
    v.record = core_->record(*d_, v, false, t);
    // The start time is used once; the next play() begins at 0 unless setTime is called again.
    // Playing also lifts a pause.
    d_->pendingStart = 0;
    d_->paused = false;
    d_->main = std::move(v);
    return d_->main->handle;
}

std::shared_ptr<PlaybackHandle> AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        auto h = std::make_shared<PlaybackHandle>("");
        h->finish(false);
        return h;
    }
    float shift = 1;
    {
        std::lock_guard lock(core_->mutex);
        shift = shiftOf(*d_);
    }
    auto variant = clip->pitchShifted(shift);
    auto stream = detail::streamFor(*variant);
    std::lock_guard lock(core_->mutex);
    detail::VoiceData v;
    // The clip is a parameter and cannot change meanwhile, so the group's shift is the one thing
    // to check again.
    if (shiftOf(*d_) == shift) {
        v.clip = variant;
        v.stream = std::move(stream);
    } else {
        v.clip = clip->pitchShifted(shiftOf(*d_));
        v.stream = detail::streamFor(*v.clip);
    }
    // A negative or non-finite scale gives a silent voice rather than an inverted or broken one.
    // There is no upper limit here.
    v.scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    v.handle = std::make_shared<PlaybackHandle>(clip->name());
    const double t = now();
    v.record = core_->record(*d_, v, true, t);
    // Like a voice limit: a source tapped faster than its effects end drops
    // the oldest rather than piling up without bound.
    if (d_->shots.size() >= kMaxOneShots) {
        // New shots are appended, so the front is the oldest. With 32 held, the 33rd start ends
        // that one, and the list never exceeds kMaxOneShots.
        core_->stopVoice(d_->shots.front(), t);
        d_->shots.erase(d_->shots.begin());
    }
    d_->shots.push_back(std::move(v));
    return d_->shots.back().handle;
}

void AudioSource::stop() {
    std::lock_guard lock(core_->mutex);
    core_->stopSource(*d_, now());
    d_->paused = false;
    // A fade left running would keep changing the volume that the next play() uses.
    d_->fading = false;
}

void AudioSource::pause() {
    std::lock_guard lock(core_->mutex);
    d_->paused = true;
}

void AudioSource::unPause() {
    std::lock_guard lock(core_->mutex);
    d_->paused = false;
}

bool AudioSource::isPlaying() const {
    std::lock_guard lock(core_->mutex);
    return d_->main && !d_->main->finished && !d_->paused;
}

int AudioSource::soundingCount() const {
    std::lock_guard lock(core_->mutex);
    // Finished voices may remain in the record until they are reaped, so presence alone does not
    // count as sounding. Pausing does not lower the count.
    int n = d_->main && !d_->main->finished ? 1 : 0;
    for (const auto& v : d_->shots) n += v.finished ? 0 : 1;
    return n;
}

double AudioSource::time() const {
    std::lock_guard lock(core_->mutex);
    // While a voice is live its frame position is the truth; otherwise this reports where the next
    // play() would start.
    if (d_->main && !d_->main->finished) return d_->main->position / d_->main->clip->sampleRate();
    return d_->pendingStart;
}

void AudioSource::setTime(double seconds) {
    std::lock_guard lock(core_->mutex);
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // A live voice is moved at once and held within its clip. Without one the seconds are stored
    // unbounded, and play() clamps them once the clip's length matters.
    if (d_->main && !d_->main->finished)
        d_->main->position = std::min(seconds * d_->main->clip->sampleRate(), static_cast<double>(d_->main->clip->frames()));
    else
        d_->pendingStart = seconds;
}

void AudioSource::setLoop(bool loop) {
    std::lock_guard lock(core_->mutex);
    d_->loop = loop;
    // The voice carries its own copy of the flag, so a change during playback must reach both.
    if (d_->main) d_->main->loop = loop;
}

bool AudioSource::loop() const {
    std::lock_guard lock(core_->mutex);
    return d_->loop;
}

void AudioSource::setMute(bool mute) {
    std::lock_guard lock(core_->mutex);
    d_->mute = mute;
}

void AudioSource::setVolume(float volume) {
    std::lock_guard lock(core_->mutex);
    d_->fading = false;
    d_->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioSource::volume() const {
    std::lock_guard lock(core_->mutex);
    return d_->volume;
}

void AudioSource::setPitch(float pitch) {
    std::lock_guard lock(core_->mutex);
    // A non-finite pitch falls back to normal speed, while a non-finite volume falls back to
    // silence.
    d_->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 3.0f) : 1.0f;
}

float AudioSource::pitch() const {
    std::lock_guard lock(core_->mutex);
    return d_->pitch;
}

void AudioSource::fadeVolume(float target, double seconds, FadeEnd end) {
    std::lock_guard lock(core_->mutex);
    target = std::isfinite(target) ? std::clamp(target, 0.0f, 1.0f) : 0.0f;
    // Written as a negation so that NaN is caught along with zero and negative durations: the
    // target applies immediately, and so does the stop if one was asked for.
    if (!(seconds > 0)) {
        d_->fading = false;
        d_->volume = target;
        if (end == FadeEnd::Stop) core_->stopSource(*d_, now());
        return;
    }
    d_->fading = true;
    // Starting from the current volume lets a new fade take over a running one without a jump. It
    // also replaces that fade's target and end action.
    d_->fadeFrom = d_->volume;
    d_->fadeTo = target;
    d_->fadeElapsed = 0;
    d_->fadeDuration = seconds;
    d_->stopAfterFade = end == FadeEnd::Stop;
}

void AudioSource::stopFade() {
    std::lock_guard lock(core_->mutex);
    // The volume stays where the fade had brought it, and a stop planned for the fade's end no
    // longer happens.
    d_->fading = false;
}

bool AudioSource::fading() const {
    std::lock_guard lock(core_->mutex);
    return d_->fading;
}

}  // namespace engine
