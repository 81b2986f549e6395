// The committed music, ambience and effects as a learner hears them: every
// clip decodes at 44.1 kHz, the tracks last at least 90 s at one loudness
// (-16 LUFS, integrated per ITU-R BS.1770 with the EBU R128 gates, computed
// here) and loop without a seam, nothing comes near clipping, and every
// effect key the app's code plays has its clip. The music pack built from the
// committed tracks downloads whole from quillamo-cloud.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>

#include "SoundTest.h"
#include "app/sound/MusicDownloadService.h"
#include "app/sound/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "CloudStaticHost.h"

namespace {

constexpr int kRate = 44100;
constexpr double kTargetLufs = -16.0;
const double kPeakCeiling = std::pow(10.0, -1.0 / 20);  // -1 dBFS

std::filesystem::path repoAssets() { return std::getenv("QUILLAMO_ASSETS_DIR"); }
std::filesystem::path soundsDir() { return repoAssets() / "sounds"; }

// One biquad section, direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The K-weighting of BS.1770 at any sample rate: its high-shelf and
// high-pass stages from their analogue prototypes by the bilinear transform
// (at 48 kHz these give the coefficients printed in the recommendation).
std::pair<Biquad, Biquad> kWeighting(double rate) {
    const double pi = 3.14159265358979323846;
    double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(pi * f0 / rate);
    const double vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    f0 = 38.13547087602444, q = 0.5003270373238773;
    k = std::tan(pi * f0 / rate);
    a0 = 1 + k / q + k * k;
    Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    return {shelf, highPass};
}

// Integrated loudness in LUFS: 400 ms blocks every 100 ms, the absolute gate
// at -70 LUFS and the relative gate 10 LU under the mean of what passed it.
// Left and right (or the one channel) weigh 1.
double integratedLoudness(const engine::AudioClip& clip) {
    const int ch = clip.channels();
    const int64_t frames = clip.frames();
    const auto& s = clip.samples();
    const int64_t hop = clip.sampleRate() / 10;
    std::vector<double> power((frames + hop - 1) / hop, 0.0);  // weighted energy of each 100 ms
    for (int c = 0; c < ch; ++c) {
        auto [shelf, highPass] = kWeighting(clip.sampleRate());
        for (int64_t i = 0; i < frames; ++i) {
            const double y = highPass.step(shelf.step(s[i * ch + c]));
            power[i / hop] += y * y;
        }
    }
    std::vector<double> blocks;  // mean square of each 400 ms block
    for (size_t j = 0; j + 4 <= power.size(); ++j)
        blocks.push_back((power[j] + power[j + 1] + power[j + 2] + power[j + 3]) / (4.0 * hop));
    auto lufs = [](double z) { return -0.691 + 10 * std::log10(z); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double z : blocks)
            if (z > 0 && lufs(z) > gate) sum += z, ++n;
        return n ? sum / n : 0.0;
    };
    const double ungated = gatedMean(-70);
    if (ungated <= 0) return -HUGE_VAL;
    return lufs(gatedMean(std::max(-70.0, lufs(ungated) - 10)));
}

float peakOf(const engine::AudioClip& clip) {
    float peak = 0;
    for (float v : clip.samples()) peak = std::max(peak, std::abs(v));
    return peak;
}

double dB(double v) { return 20 * std::log10(std::max(v, 1e-12)); }

// RMS of frames [from, to) over every channel.
double rms(const engine::AudioClip& clip, int64_t from, int64_t to) {
    const int ch = clip.channels();
    double sum = 0;
    for (int64_t i = from * ch; i < to * ch; ++i) sum += double(clip.samples()[i]) * clip.samples()[i];
    return std::sqrt(sum / double((to - from) * ch));
}

// The step from the last frame back to the first, against the largest step
// between neighbouring frames in the 50 ms on either side of the loop point.
std::pair<float, float> seamStep(const engine::AudioClip& clip) {
    const int ch = clip.channels();
    const int64_t n = clip.frames();
    const int64_t w = clip.sampleRate() / 20;
    const auto& s = clip.samples();
    float jump = 0, largest = 0;
    for (int c = 0; c < ch; ++c) {
        jump = std::max(jump, std::abs(s[c] - s[(n - 1) * ch + c]));
        for (int64_t i = n - w; i < n - 1; ++i) largest = std::max(largest, std::abs(s[(i + 1) * ch + c] - s[i * ch + c]));
        for (int64_t i = 0; i < w; ++i) largest = std::max(largest, std::abs(s[(i + 1) * ch + c] - s[i * ch + c]));
    }
    return {jump, largest};
}

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The keys the app's code plays: every string literal in the key argument of
// a call that plays an effect (a conditional key gives both of its literals).
std::set<std::string> effectKeysPlayedInTheSources() {
    std::set<std::string> keys;
    const auto app = repoAssets().parent_path() / "app";
    for (const auto& e : std::filesystem::recursive_directory_iterator(app)) {
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readText(e.path());
        for (const std::string call : {"playEffect(", "PlaySoundEffect(", "PlaySoundEffectWithLearningSettings("}) {
            for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                const size_t from = at + call.size();
                const std::string arg = text.substr(from, text.find_first_of(",;)", from) - from);
                for (size_t q = arg.find('"'); q != std::string::npos; q = arg.find('"', q + 1)) {
                    const size_t end = arg.find('"', q + 1);
                    if (end == std::string::npos) break;
                    keys.insert(arg.substr(q + 1, end - q - 1));
                    q = end;
                }
            }
        }
    }
    return keys;
}

struct Track {
    std::string name;
    double seconds, lufs, peakDb;
};

TEST(SoundAssets, EveryTrackAndTheAmbienceLastsLoopsAndIsMasteredToOneLoudness) {
    if (!std::getenv("QUILLAMO_ASSETS_DIR")) GTEST_SKIP() << "no assets folder";
    std::vector<std::string> names;
    for (int m = 0; m < 10; ++m) names.push_back("bgm0" + std::to_string(m));
    names.push_back("Ambience");
    // Each track decodes and is measured on a thread of its own.
    auto measure = [](const std::string& name) {
        Track t{name, 0, 0, 0};
        auto clip = engine::AudioClip::loadFile((soundsDir() / "music" / (name + ".ogg")).string());
        if (!clip) return std::make_pair(t, clip);
        t.seconds = clip->length();
        t.lufs = integratedLoudness(*clip);
        t.peakDb = dB(peakOf(*clip));
        return std::make_pair(t, clip);
    };
    std::vector<std::future<std::pair<Track, std::shared_ptr<engine::AudioClip>>>> runs;
    for (const auto& name : names) runs.push_back(std::async(std::launch::async, measure, name));
    std::vector<Track> figures;
    for (auto& run : runs) {
        auto [f, clip] = run.get();
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate(), kRate);
        EXPECT_GE(f.seconds, 90.0);
        EXPECT_LT(f.peakDb, dB(kPeakCeiling));
        EXPECT_NEAR(f.lufs, kTargetLufs, 1.0);
        // No click at the loop point, and no gap of silence on either side of it.
        const auto [jump, largest] = seamStep(*clip);
        EXPECT_LE(jump, largest);
        const int64_t w = clip->sampleRate() / 5;
        EXPECT_GT(dB(rms(*clip, 0, w)), -45.0);
        EXPECT_GT(dB(rms(*clip, clip->frames() - w, clip->frames())), -45.0);
        figures.push_back(f);
    }
    for (const auto& f : figures)
        std::printf("%-9s %6.1f s %6.2f LUFS peak %5.1f dBFS\n", f.name.c_str(), f.seconds, f.lufs, f.peakDb);
}

TEST(SoundAssets, EveryEffectKeyTheCodePlaysHasAFullQualityClip) {
    if (!std::getenv("QUILLAMO_ASSETS_DIR")) GTEST_SKIP() << "no assets folder";
    const auto played = effectKeysPlayedInTheSources();
    ASSERT_TRUE(played.count("click_2"));  // the scan found the screens' calls
    std::set<std::string> keys(SoundManager::EffectKeys().begin(), SoundManager::EffectKeys().end());
    for (const auto& key : played) {
        EXPECT_TRUE(keys.count(key)) << key << " is played but not in the effect table: it stays silent";
        keys.insert(key);
    }
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        auto clip = engine::AudioClip::loadFile((soundsDir() / "effects" / (key + ".ogg")).string());
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate(), kRate);
        EXPECT_GT(clip->length(), 0.05);
        EXPECT_LT(clip->length(), 5.0);
        const float peak = peakOf(*clip);
        EXPECT_LT(peak, kPeakCeiling) << dB(peak) << " dBFS";
        EXPECT_GT(peak, 0.1f);  // and something to hear
    }
}

// The meter itself, on signals whose loudness is known: a full-scale 1 kHz
// sine in one channel reads -3.01 LUFS, and 20 dB lower reads 20 LU lower;
// silence stays under the absolute gate.
TEST(SoundAssets, TheLoudnessMeterReadsKnownSignals) {
    auto sine = [](double amplitude, int channels) {
        std::vector<float> s;
        for (int i = 0; i < kRate * 5; ++i)
            for (int c = 0; c < channels; ++c)
                s.push_back(static_cast<float>(amplitude * std::sin(2 * 3.14159265358979323846 * 1000 * i / kRate)));
        return engine::AudioClip("sine", kRate, channels, std::move(s));
    };
    EXPECT_NEAR(integratedLoudness(sine(1.0, 1)), -3.01, 0.05);
    EXPECT_NEAR(integratedLoudness(sine(0.1, 1)), -23.01, 0.05);
    EXPECT_NEAR(integratedLoudness(sine(0.1, 2)), -20.0, 0.05);
    EXPECT_EQ(integratedLoudness(engine::AudioClip("quiet", kRate, 1, std::vector<float>(kRate * 2, 0.0f))), -HUGE_VAL);
}

struct Host : engine::Component {};

// The pack as the cloud serves it: the builder's catalogue of the committed
// tracks in quillamo-cloud's static folder, downloaded by the app's own
// service; every track arrives whole and plays.
class MusicPackFromTheCloud : public sound_test::SoundTest {
protected:
    std::unique_ptr<cloud::CloudServer> server;
    void TearDown() override {
        engine.reset();
        if (server) server->stop();
        SoundTest::TearDown();
    }
};

TEST_F(MusicPackFromTheCloud, TheBuiltPackDownloadsWholeAndEveryTrackPlays) {
    if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const auto staticDir = root / "static";
    std::filesystem::create_directories(staticDir);
    server = sound_test::startStaticHost(staticDir, root / "cloud");
    ASSERT_TRUE(server);
    const std::string base = sound_test::addressOf(*server);
    const std::string cmd = "python3 '" + (repoAssets().parent_path() / "tools/voicepacks/build.py").string() +
                            "' catalogue --out '" + staticDir.string() + "' --base-url " + base + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    SoundSettings::setStaticHost(base);

    auto* h = engine::Node::create("MusicPack")->addComponent<Host>();
    int64_t before = -2, after = -2;
    bool ok = false;
    auto size = h->startRoutine(MusicDownloadService::GetDownloadSize([&](int64_t n) { before = n; }));
    ASSERT_TRUE(frameUntil([&] { return size.isDone(); }));
    auto run = h->startRoutine(MusicDownloadService::DownloadAll(nullptr, [&](bool r) { ok = r; }));
    ASSERT_TRUE(frameUntil([&] { return run.isDone(); }, 60.0));
    ASSERT_TRUE(ok);
    size = h->startRoutine(MusicDownloadService::GetDownloadSize([&](int64_t n) { after = n; }));
    ASSERT_TRUE(frameUntil([&] { return size.isDone(); }));

    int64_t total = 0;
    for (int m = 1; m <= 9; ++m) total += std::filesystem::file_size(soundsDir() / "music" / ("bgm0" + std::to_string(m) + ".ogg"));
    EXPECT_EQ(before, total);
    EXPECT_EQ(after, 0);
    std::printf("music pack: 9 tracks, %lld bytes\n", static_cast<long long>(total));
    // Each download was checked against its size and digest; one of them
    // decoding from the cache shows the stored files are the tracks.
    for (int m = 1; m <= 9; ++m) EXPECT_TRUE(MusicDownloadService::isTrackDownloaded("bgm0" + std::to_string(m))) << m;
    auto clip = MusicDownloadService::LoadClip("bgm07");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "bgm07");
    EXPECT_GE(clip->length(), 90.0);
}

}  // namespace
