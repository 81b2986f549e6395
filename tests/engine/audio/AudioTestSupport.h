#pragma once
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace audio_test {

// An engine whose audio is the silent backend, whatever machine runs it.
class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest() {
        setenv("QUILLAMO_AUDIO", "silent", 1);
        audio = &engine->service<engine::AudioSystem>();
    }
    engine::AudioSystem* audio;
};

// A constant level: the mix's peak then shows the gain directly.
inline std::shared_ptr<engine::AudioClip> level(double seconds, float value = 0.5f, int rate = 48000,
                                                const char* name = "level") {
    return std::make_shared<engine::AudioClip>(name, rate, 1,
                                               std::vector<float>(static_cast<size_t>(seconds * rate), value));
}

inline std::shared_ptr<engine::AudioClip> sine(double seconds, double hz, int rate = 22050, const char* name = "sine") {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * hz * i / rate));
    return std::make_shared<engine::AudioClip>(name, rate, 1, std::move(s));
}

// 16-bit PCM WAV bytes of a mono clip.
inline std::vector<uint8_t> wavBytes(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF"); u32(36 + data); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(data);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

// Frequency of a clip's first channel, from its zero crossings.
inline double frequencyOf(const engine::AudioClip& c) {
    int crossings = 0;
    const auto& s = c.samples();
    const int ch = c.channels();
    for (size_t i = ch; i < s.size(); i += ch)
        if ((s[i - ch] < 0) != (s[i] < 0)) ++crossings;
    return crossings / 2.0 / c.length();
}

}  // namespace audio_test
