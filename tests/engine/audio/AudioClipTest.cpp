/*
 * Checks that clips get the right length, rate and samples from WAV and Ogg data, and that damaged
 * input is refused with a log line instead of a clip. The first tests build their sound in memory
 * with the audio_test helpers; the later ones read the sound files in the assets folder and skip
 * when that folder is not available. The last test decodes one file whole and streams it too, then
 * compares the two sample by sample, first straight from the stream and then through the mixing
 * core.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioCore.h"
#include "engine/audio/OggStream.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(AudioClip, WavLengthFollowsItsRateAndFrames) {
    // 11025 mono frames at 22050 frames per second last 0.5 s.
    auto clip = AudioClip::loadMemory(audio_test::wavBytes(std::vector<int16_t>(11025, 1000), 22050), "w");
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(clip->sampleRate(), 22050);
    // A 16-bit sample becomes a float by dividing by 32768, so 1000 turns into about 0.0305.
    EXPECT_NEAR(clip->samples()[0], 1000 / 32768.0f, 1e-6);
}

TEST(AudioClip, TruncatedWavKeepsWhatIsThereAndGarbageIsRefused) {
    auto bytes = audio_test::wavBytes(std::vector<int16_t>(22050, 1000), 22050);
    // The data chunk holds 22050 samples of 2 bytes, 44100 in all. Dropping 22050 bytes leaves
    // 11025 frames, or 0.5 s, while the header still announces the full 44100. The length must
    // follow the bytes present, not the header.
    bytes.resize(bytes.size() - 22050);  // half the data gone
    auto clip = AudioClip::loadMemory(bytes, "cut");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5, 1e-4);

    engine::Log::Capture cap;
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {'R', 'I', 'F', 'F'},
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30),  // header cut inside fmt
        {'O', 'g', 'g', 'S', 0, 0, 0, 0},
        {'n', 'o', 'p', 'e', 1, 2, 3},
    };
    for (const auto& b : bad) EXPECT_FALSE(AudioClip::loadMemory(b, "bad"));
    // Each refused input logs exactly one line under the name it was given, so the count equals
    // the number of bad inputs.
    EXPECT_EQ(cap.count("[Audio] clip bad does not load"), bad.size());
    EXPECT_FALSE(AudioClip::loadFile("/nonexistent/clip.ogg"));
    EXPECT_TRUE(cap.contains("clip file missing: /nonexistent/clip.ogg"));
}

TEST(AudioClip, TimeStretchKeepsThePitch) {
    auto clip = audio_test::sine(1.0, 440);
    auto slow = clip->timeStretched(0.8);
    // Stretching by 0.8 means playing at 80 % speed: 27562.5 frames round up to 27563, which is
    // 1.25 s.
    EXPECT_EQ(slow->frames(), 27563);  // 22050 / 0.8, rounded
    EXPECT_NEAR(slow->length(), 1.25, 1e-4);
    // The frequency is estimated from zero crossings, so the tolerance allows for joins the
    // stretching leaves in the wave.
    EXPECT_NEAR(audio_test::frequencyOf(*slow), 440, 15);

    auto higher = clip->pitchShifted(1.25);
    // Shifting the pitch leaves the frame count alone and multiplies the frequency: 440 × 1.25 =
    // 550 Hz.
    EXPECT_EQ(higher->frames(), clip->frames());
    EXPECT_NEAR(audio_test::frequencyOf(*higher), 550, 15);
    EXPECT_EQ(clip->pitchShifted(1.25), higher);  // made once per ratio
    // A ratio of 1 changes nothing, so the clip hands back itself rather than a copy.
    EXPECT_EQ(clip->pitchShifted(1.0).get(), clip.get());
}

// The committed effect clips and tracks: every one decodes and has a length.
TEST(AudioClip, CommittedSoundsAllLoad) {
    const char* dir = std::getenv("QUILLAMO_ASSETS_DIR");
    // Without the variable the path is relative to the working directory.
    const std::filesystem::path sounds = std::filesystem::path(dir ? dir : "assets") / "sounds";
    if (!std::filesystem::exists(sounds)) GTEST_SKIP() << "no " << sounds;
    int n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(sounds)) {
        if (e.path().extension() != ".ogg") continue;
        auto clip = AudioClip::loadFile(e.path().string());
        ASSERT_TRUE(clip) << e.path();
        EXPECT_GT(clip->length(), 0.02) << e.path();
        ++n;
    }
    // Guards against passing on a folder that exists but holds no Ogg files.
    EXPECT_GT(n, 0);
}

// Every key the screens play has its clip, and every track and the ambience exist.
TEST(AudioClip, EveryEffectKeyAndTrackHasItsFile) {
    const char* dir = std::getenv("QUILLAMO_ASSETS_DIR");
    if (!dir) GTEST_SKIP() << "no assets folder";
    const std::filesystem::path sounds = std::filesystem::path(dir) / "sounds";
    const char* effects[] = {"click_2", "woosh3", "upgrade", "wrong2", "pop_correct", "pop_correct_smaller", "success",
                             "fail", "TA_success", "countdown1", "countdown2", "type", "dot2", "dot", "pop_cork4",
                             "bubble_break1", "dong3", "waterdrop_all", "flip01", "door_slide5", "door_close1",
                             "turtle_drop", "celebrate", "pop_dumdum", "cronch", "firework", "egg_crack01",
                             "egg_crack02", "egg_crack03", "egg_crack04", "hi"};
    for (const char* key : effects)
        EXPECT_TRUE(std::filesystem::exists(sounds / "effects" / (std::string(key) + ".ogg"))) << key;
    // The digit is appended to bgm0, giving bgm00 to bgm09.
    for (int m = 0; m < 10; ++m)
        EXPECT_TRUE(std::filesystem::exists(sounds / "music" / ("bgm0" + std::to_string(m) + ".ogg"))) << m;
    EXPECT_TRUE(std::filesystem::exists(sounds / "music" / "Ambience.ogg"));
}

}  // namespace

namespace {

// A streamed clip sounds the same as the decoded one: in order, across the
// loop back to its start, after a jump, and mixed by the core.
TEST(AudioClip, StreamedClipPlaysTheSameSamplesAsItsDecodedCopy) {
    const char* dir = std::getenv("QUILLAMO_ASSETS_DIR");
    if (!dir) GTEST_SKIP() << "no assets folder";
    const std::string path = (std::filesystem::path(dir) / "sounds" / "effects" / "success.ogg").string();
    auto whole = AudioClip::loadFile(path);
    auto streamed = AudioClip::streamFile(path);
    ASSERT_TRUE(whole && streamed);
    EXPECT_TRUE(streamed->isStreamed());
    EXPECT_TRUE(streamed->samples().empty());
    EXPECT_EQ(streamed->frames(), whole->frames());
    EXPECT_EQ(streamed->channels(), whole->channels());
    EXPECT_EQ(streamed->name(), "success");
    // The streamed clip has no decoded samples, and must take less than a quarter of the decoded
    // copy's memory.
    EXPECT_LT(streamed->memoryBytes(), whole->memoryBytes() / 4);
    // A streamed clip returns itself for any ratio tried here, where a decoded one makes a shifted
    // copy.
    EXPECT_EQ(streamed->pitchShifted(1.25).get(), streamed.get());

    const int ch = whole->channels();
    const int64_t n = whole->frames();
    const auto& s = whole->samples();
    detail::OggStream stream(streamed->encoded());
    // Decoded samples are interleaved, so channel c of frame i sits at i * ch + c; the stream
    // returns a pointer to one whole frame.
    auto sameAt = [&](int64_t i) {
        const float* f = stream.frame(i);
        for (int c = 0; c < ch; ++c)
            if (std::abs(f[c] - s[i * ch + c]) > 1e-4f) return false;
        return true;
    };
    for (int64_t i = 0; i < n; ++i) ASSERT_TRUE(sameAt(i)) << i;
    // The previous loop ended on the last frame, so asking for 0 is the jump back a loop makes.
    // The next steps go forward to the middle, back to a third, and on to the last frame.
    for (int64_t i : {int64_t{0}, int64_t{1}, n / 2, n / 2 + 1, n / 3, n - 1}) EXPECT_TRUE(sameAt(i)) << i;
    EXPECT_EQ(stream.frame(n)[0], 0.0f);  // past the end: silence

    // Both looped through the mixer at the clip's own rate, over the loop point twice.
    detail::AudioCore core;
    // With equal rates one output frame consumes one clip frame, so both voices are read at the
    // same positions.
    core.outputRate = whole->sampleRate();
    detail::SourceData a, b;
    a.loop = b.loop = true;
    a.main = detail::VoiceData{};
    a.main->clip = whole;
    b.main = detail::VoiceData{};
    b.main->clip = streamed;
    // The streamed voice needs a decoder of its own; the decoded voice reads its samples from the
    // clip.
    b.main->stream = detail::streamFor(*streamed);
    for (auto* v : {&*a.main, &*b.main}) {
        v->loop = true;
        v->handle = std::make_shared<PlaybackHandle>("x");
    }
    // The loop point is crossed at n and again at 2n, with 1000 frames left to show that playback
    // goes on.
    const int frames = static_cast<int>(n * 2 + 1000);
    // The core writes interleaved stereo, hence two floats per frame whatever the clip's channel
    // count.
    std::vector<float> outA(frames * 2), outB(frames * 2);
    // One source is rendered at a time so each buffer holds that source alone.
    core.sources = {&a};
    core.render(outA.data(), frames);
    core.sources = {&b};
    core.render(outB.data(), frames);
    for (int i = 0; i < frames * 2; ++i) ASSERT_NEAR(outA[i], outB[i], 1e-4f) << i;
}

}  // namespace
