/*
 * Mixes the voices of all sources into one stereo block and keeps records of what was played.
 * render() passes each unfinished voice of an unpaused source to mixVoice(), which flags a voice
 * that runs out of frames but leaves it in place. reap() later removes flagged voices and closes
 * their records, while stopVoice() and stopSource() end them early. stepFades() moves source
 * volumes between blocks. None of these functions locks the mutex guarding this state, so the
 * caller must hold it.
 */
#include "engine/audio/AudioCore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {
constexpr size_t kMaxRecords = 1000;
}

std::shared_ptr<OggStream> streamFor(const AudioClip& clip) {
    // Null for a decoded clip, which tells mixVoice() to read the samples directly.
    return clip.isStreamed() ? std::make_shared<OggStream>(clip.encoded()) : nullptr;
}

float AudioCore::gainOf(const SourceData& s, float scale) const {
    if (s.mute) return 0;
    const float group = s.group ? s.group->linearGain() : 1.0f;
    return s.volume * scale * group * listenerVolume;
}

void AudioCore::render(float* out, int frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (SourceData* s : sources) {
        if (s->paused) continue;
        if (s->main && !s->main->finished) mixVoice(*s, *s->main, out, frames);
        for (VoiceData& v : s->shots)
            if (!v.finished) mixVoice(*s, v, out, frames);
    }
    float peak = 0;
    for (int i = 0; i < frames * 2; ++i) {
        // Clamping waits until all voices are summed: 0.7 and 0.6 add up to 1.3 and go out as 1.
        // The peak is taken afterwards, so it does not exceed 1.
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
        peak = std::max(peak, std::abs(out[i]));
    }
    lastPeak = peak;
    renderedFrames += frames;
}

void AudioCore::mixVoice(const SourceData& s, VoiceData& v, float* out, int frames) {
    const AudioClip& c = *v.clip;
    const int64_t n = c.frames();
    if (n == 0) {
        // An empty clip ends at once, even when looping; the wrap below would otherwise take a
        // remainder by zero.
        v.finished = true;
        v.handle->finish(true);
        return;
    }
    const float* data = c.samples().data();
    OggStream* stream = v.stream.get();
    const int ch = stream ? stream->channels() : c.channels();
    auto at = [&](int64_t k) { return stream ? stream->frame(k) : data + k * ch; };
    // Clip frames to advance per output frame: a 44100 Hz clip on a 48000 Hz output moves 0.91875
    // at pitch 1 and twice that at pitch 2.
    const double step = static_cast<double>(c.sampleRate()) / outputRate * s.pitch;
    const float gain = gainOf(s, v.scale);
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        if (pos >= static_cast<double>(n)) {
            if (!v.loop) {
                v.finished = true;
                v.handle->finish(true);
                break;
            }
            // Keeps the fraction, so the loop does not drift: with 100 frames, 100.5 wraps to 0.5.
            pos = std::fmod(pos, static_cast<double>(n));
        }
        const int64_t i0 = static_cast<int64_t>(pos);
        int64_t i1 = i0 + 1;
        // The last frame blends into the first when looping and is held otherwise, so no read goes
        // past the end.
        if (i1 >= n) i1 = v.loop ? 0 : i0;
        const float t = static_cast<float>(pos - static_cast<double>(i0));
        // The first frame is read out before the second is asked for: a
        // stream's block may move on between the two.
        const float* f0 = at(i0);
        const float l0 = f0[0], r0 = ch == 2 ? f0[1] : l0;
        const float* f1 = at(i1);
        const float l1 = f1[0], r1 = ch == 2 ? f1[1] : l1;
        out[2 * i] += (l0 + (l1 - l0) * t) * gain;
        out[2 * i + 1] += (r0 + (r1 - r0) * t) * gain;
        pos += step;
    }
    // Carries the fractional position into the next block, where a voice that ended exactly on
    // this block's edge gets marked finished.
    v.position = pos;
}

void AudioCore::reap(double now) {
    for (SourceData* s : sources) {
        if (s->main && s->main->finished) {
            // The record may already have been trimmed from the list, hence the null check.
            if (PlayRecord* r = findRecord(s->main->record)) r->end = now;
            s->main.reset();
        }
        std::erase_if(s->shots, [&](VoiceData& v) {
            if (!v.finished) return false;
            if (PlayRecord* r = findRecord(v.record)) r->end = now;
            return true;
        });
    }
}

void AudioCore::stopVoice(VoiceData& v, double now) {
    if (!v.finished) {
        v.finished = true;
        v.handle->finish(false);
        if (PlayRecord* r = findRecord(v.record)) {
            r->end = now;
            r->stoppedEarly = true;
        }
    } else if (PlayRecord* r = findRecord(v.record); r && r->end < 0) {
        // The voice played out but reap() has not seen it yet, so its record is closed without
        // being marked as stopped early.
        r->end = now;
    }
}

void AudioCore::stopSource(SourceData& s, double now) {
    if (s.main) stopVoice(*s.main, now);
    s.main.reset();
    for (auto& v : s.shots) stopVoice(v, now);
    s.shots.clear();
}

void AudioCore::stepFades(double dt, double now) {
    for (SourceData* s : sources) {
        if (!s->fading) continue;
        s->fadeElapsed += dt;
        const double t = std::min(1.0, s->fadeElapsed / s->fadeDuration);
        // A fade from 1 to 0 over 2 seconds stands at 0.75 after half a second. Paused sources
        // fade as well.
        s->volume = s->fadeFrom + static_cast<float>((s->fadeTo - s->fadeFrom) * t);
        if (t < 1.0) continue;
        // Lands on the exact target, free of rounding from the interpolation.
        s->volume = s->fadeTo;
        s->fading = false;
        if (s->stopAfterFade) stopSource(*s, now);
    }
}

uint64_t AudioCore::record(const SourceData& s, const VoiceData& v, bool oneShot, double now) {
    PlayRecord r;
    r.id = nextRecord++;
    r.source = s.name;
    r.group = s.group ? s.group->name : "";
    r.clip = v.clip->name();
    r.volume = s.volume * v.scale;
    r.pitch = s.pitch;
    r.pitchShift = s.group ? s.group->effectivePitchShift() : 1.0f;
    // A snapshot at the start; later fades or volume changes do not alter the record.
    r.gain = gainOf(s, v.scale);
    r.oneShot = oneShot;
    r.loop = v.loop;
    r.start = now;
    char volume[32];
    std::snprintf(volume, sizeof volume, "%.2f", static_cast<double>(r.volume));
    Log::tagged(LogLevel::Debug, "Audio",
                "played " + r.clip + " on " + r.source + (r.loop ? " (loop)" : "") + " at volume " + volume);
    records.push_back(r);
    while (records.size() > kMaxRecords) records.pop_front();
    return r.id;
}

PlayRecord* AudioCore::findRecord(uint64_t id) {
    // Ids grow with every start, so the records stay sorted by id.
    auto it = std::lower_bound(records.begin(), records.end(), id,
                               [](const PlayRecord& r, uint64_t v) { return r.id < v; });
    // The search gives the first id not below the wanted one, so a trimmed id lands on a newer
    // record and must be compared: with 5 as the oldest, asking for 1 finds 5 and returns null.
    return it != records.end() && it->id == id ? &*it : nullptr;
}

}  // namespace engine::detail
