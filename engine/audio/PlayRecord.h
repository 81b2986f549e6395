#pragma once
#include <cstdint>
#include <string>

namespace engine {

// What a source played, kept by the audio system for tests, scripted runs and
// a headless app (which has no other way to tell what would have sounded).
struct PlayRecord {
    uint64_t id = 0;
    std::string source;
    std::string group;
    std::string clip;
    float volume = 1;      // source volume times the one-shot's scale, at the start
    float pitch = 1;       // source pitch at the start
    float pitchShift = 1;  // the group's pitch shift at the start
    float gain = 1;        // everything together: volume, group gains, listener
    bool oneShot = false;
    bool loop = false;
    double start = 0;      // engine unscaled time
    double end = -1;       // when it ended or was stopped; -1 while it sounds
    bool stoppedEarly = false;

    bool sounding() const { return end < 0; }
};

}  // namespace engine
