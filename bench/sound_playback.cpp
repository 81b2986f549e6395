// The sound manager's voice playback from a word pack of 15,000 clips: the
// first play of a language (opening the pack), then a word play as a tap
// does it (stop the last one, load, decode, start), normal and slow.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/sound/SoundManager.h"
#include "app/core/GameManager.h"
#include "engine/audio/VoicePackWriter.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/storage/AppPaths.h"

namespace {
// Builds a short tone as WAV bytes, packs it 15,000 times under numeric names and times the sound
// manager playing from that pack. One world, made on first use, serves both benchmarks, so the
// costly pack is written once. The first benchmark forces the pack to be opened again each round,
// while the second plays different clips from it at normal and slow speed.
std::vector<uint8_t> wav(double seconds, int rate = 16000) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate), bytes = frames * 2;
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { b.push_back(v & 0xff); b.push_back(v >> 8); };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    // The RIFF size leaves out its own eight bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples. The format is mono 16-bit PCM, hence two bytes
    // per frame.
    tag("RIFF"); u32(36 + bytes); tag("WAVE"); tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(bytes);
    // A square wave of 40 samples a period, which is 400 Hz at the default rate.
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i % 40) < 20 ? 800 : -800));
    return b;
}

struct World {
    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
    SoundManager* sm = nullptr;
    World() {
        // mkdtemp writes the chosen name into its argument, so this must be a writable array.
        char tmpl[] = "/tmp/quillamo-bench-sound-XXXXXX";
        root = mkdtemp(tmpl);
        std::filesystem::create_directories(root / "assets");
        engine::AppPaths::configure((root / "data").string(), (root / "assets").string());
        engine::VoicePackWriter w;
        const auto clip = wav(0.8);
        for (int id = 0; id < 15000; ++id) w.add(std::to_string(id), clip);
        w.writeFile((root / "assets" / "word_us_android").string());
        engine = std::make_unique<engine::Engine>(std::make_shared<engine::ManualClock>());
        sm = engine::Node::create("SoundManager")->addComponent<SoundManager>();
        engine->stepManual(1.0 / 60);
        GameManager::pronounce = 0;
    }
    ~World() {
        // Members are destroyed only after this body, so the engine is ended by hand before its
        // folder is removed.
        engine.reset();
        std::filesystem::remove_all(root);
    }
};

World& world() {
    static World w;
    return w;
}

void BM_FirstPlayOpensPack(benchmark::State& state) {
    auto& w = world();
    for (auto _ : state) {
        // Both the pack and the loaded language are reset, so the manager holds no sign of an
        // earlier load when it plays.
        w.sm->assetBundle_pronounce.reset();
        w.sm->loaded_pronounce = languageID::none;
        benchmark::DoNotOptimize(w.sm->PlaySound("7000", false, false));
    }
}
BENCHMARK(BM_FirstPlayOpensPack)->Unit(benchmark::kMillisecond);

void BM_WordTap(benchmark::State& state) {
    auto& w = world();
    const bool slow = state.range(0) != 0;
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.sm->PlaySound(std::to_string(id), false, slow));
        // 7 and 15000 share no factor, so every clip is played once before any repeats; 14994 is
        // followed by 1.
        id = (id + 7) % 15000;
    }
}
BENCHMARK(BM_WordTap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
