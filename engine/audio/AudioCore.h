#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/OggStream.h"
#include "engine/audio/PlayRecord.h"
#include "engine/audio/PlaybackHandle.h"

namespace engine::detail {

// A voice of `clip`, with a decoder of its own when the clip is streamed.
std::shared_ptr<OggStream> streamFor(const AudioClip& clip);

struct VoiceData {
    std::shared_ptr<const AudioClip> clip;  // what is rendered (may be a pitch-shifted copy)
    std::shared_ptr<OggStream> stream;      // a streamed clip's decoder
    double position = 0;                    // in clip frames
    float scale = 1;
    bool loop = false;
    bool finished = false;                  // set by the render thread at the clip's end
    std::shared_ptr<PlaybackHandle> handle;
    uint64_t record = 0;
};

struct SourceData {
    std::string name;
    MixerGroup* group = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool paused = false;
    std::shared_ptr<AudioClip> clip;
    std::optional<VoiceData> main;
    std::vector<VoiceData> shots;
    double pendingStart = 0;  // seconds: where the next play() begins
    // A volume fade, stepped once a frame on the engine clock.
    bool fading = false;
    float fadeFrom = 0, fadeTo = 0;
    double fadeElapsed = 0, fadeDuration = 0;
    bool stopAfterFade = false;
};

// State shared by the sources, the system and the sound thread. Every member
// is guarded by `mutex`; render() runs with it held.
class AudioCore {
public:
    std::mutex mutex;
    AudioMixer mixer;
    float listenerVolume = 1;
    int outputRate = 48000;
    std::vector<SourceData*> sources;
    std::deque<PlayRecord> records;
    uint64_t nextRecord = 1;
    float lastPeak = 0;
    int64_t renderedFrames = 0;

    // Mixes every sounding voice into `out` (stereo, interleaved, overwritten).
    void render(float* out, int frames);
    // Main thread: close the records of voices that reached their end.
    void reap(double now);
    void stopVoice(VoiceData& v, double now);
    void stopSource(SourceData& s, double now);  // the clip and every one-shot
    // Main thread, once a frame: moves running fades on by dt seconds.
    void stepFades(double dt, double now);
    uint64_t record(const SourceData& s, const VoiceData& v, bool oneShot, double now);
    PlayRecord* findRecord(uint64_t id);
    float gainOf(const SourceData& s, float scale) const;

private:
    void mixVoice(const SourceData& s, VoiceData& v, float* out, int frames);
};

}  // namespace engine::detail
