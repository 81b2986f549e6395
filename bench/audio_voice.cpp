// Voice-pack and voice-clip costs the sound manager pays on the main thread:
// opening a word pack of 15,000 clips, reading one clip, stretching a slow
// sentence, and mixing a frame of sound.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoicePack.h"
#include "engine/audio/VoicePackWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Builds a mono 16-bit PCM WAV in memory: a 44-byte header, then a sine of amplitude 8000. For
// 12000 frames the data chunk is 24000 bytes, the RIFF size field 24036 and the whole vector
// 24044.
std::vector<uint8_t> wav(size_t frames, int rate) {
    std::vector<uint8_t> b;
    // WAV numbers are little-endian, so both helpers push the low byte first whatever the host's
    // order; u32(16000) appends 80 3E 00 00.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); };
    b.insert(b.end(), {'R', 'I', 'F', 'F'}); u32(36 + frames * 2); b.insert(b.end(), {'W', 'A', 'V', 'E'});
    // After the chunk size of 16 come format 1 (PCM), one channel, the sample rate, bytes per
    // second, 2 bytes per frame and 16 bits per sample.
    b.insert(b.end(), {'f', 'm', 't', ' '}); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'}); u32(frames * 2);
    // The cast goes through int16_t because converting a negative double straight to an unsigned
    // type is undefined; the second cast keeps the bit pattern.
    for (size_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
    return b;
}

// The static initializer writes the pack on the first call and later calls return the same path,
// so callers fetch it before their timed loop.
const std::string& wordPack() {
    static const std::string path = [] {
        auto p = (std::filesystem::temp_directory_path() / "bench_word_pack").string();
        engine::VoicePackWriter w;
        const auto clip = wav(12000, 16000);  // 0.75 s, the length of a spoken word
        for (int id = 0; id < 15000; ++id) w.add(std::to_string(id), clip);
        w.writeFile(p);
        return p;
    }();
    return path;
}

void BM_OpenWordPack(benchmark::State& state) {
    const auto& path = wordPack();
    for (auto _ : state) benchmark::DoNotOptimize(engine::VoicePack::openFile(path));
}
BENCHMARK(BM_OpenWordPack)->Unit(benchmark::kMillisecond);

// The id wraps after 14999, so each name asked for is in the pack. The release sits inside the
// loop, so the figure covers loading and releasing together.
void BM_LoadOneWordClip(benchmark::State& state) {
    auto pack = engine::VoicePack::openFile(wordPack());
    int id = 0;
    for (auto _ : state) {
        const std::string name = std::to_string(id++ % 15000);
        benchmark::DoNotOptimize(pack->loadClip(name));
        pack->releaseClip(name);
    }
}
BENCHMARK(BM_LoadOneWordClip)->Unit(benchmark::kMicrosecond);

void BM_VerifyWordPack(benchmark::State& state) {
    const auto& path = wordPack();
    for (auto _ : state) benchmark::DoNotOptimize(engine::VoicePack::verifyFile(path));
}
BENCHMARK(BM_VerifyWordPack)->Unit(benchmark::kMillisecond);

// A slow sentence: 3 s at 16 kHz, pitch restored by the voice group's shift.
void BM_SlowSentencePitchShift(benchmark::State& state) {
    std::vector<float> s(48000);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.4f * std::sin(i * 0.05f);
    for (auto _ : state) {
        // A new clip for each pass means no pass can reuse a result kept by an earlier clip;
        // building it is part of the timed work.
        auto clip = std::make_shared<engine::AudioClip>("s", 16000, 1, s);
        benchmark::DoNotOptimize(clip->pitchShifted(1.25));
    }
}
BENCHMARK(BM_SlowSentencePitchShift)->Unit(benchmark::kMillisecond);

// One 60 Hz frame of mixing with music, ambience, a voice and eight effects.
void BM_MixFrame(benchmark::State& state) {
    setenv("QUILLAMO_AUDIO", "silent", 1);
    engine::Log::setEchoToStderr(false);
    engine::Engine e(std::make_shared<engine::ManualClock>());
    auto clip = std::make_shared<engine::AudioClip>("c", 22050, 1, std::vector<float>(22050 * 30, 0.1f));
    engine::AudioSource bgm("bgm", "BGM"), amb("amb", "Ambience"), voice("voice", "Voice"), se("se", "SE");
    // The clip lasts 30 s, or 1800 steps, so looping keeps these three sources sounding however
    // many iterations run.
    for (auto* s : {&bgm, &amb, &voice}) {
        s->setClip(clip);
        s->setLoop(true);
        s->play();
    }
    for (int i = 0; i < 8; ++i) se.playOneShot(clip, 0.3f);
    for (auto _ : state) e.stepManual(1.0 / 60);
}
BENCHMARK(BM_MixFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
