#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples, one or two channels. Clips are
// shared and never change once made; playing one at another pitch or speed
// makes a new clip (cached here) instead.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    // WAV (PCM 8/16/24/32-bit or float) or OGG Vorbis, told apart by content.
    // Null, with a log line under [Audio], when the data is missing or damaged.
    static std::shared_ptr<AudioClip> loadFile(const std::string& path);
    static std::shared_ptr<AudioClip> loadMemory(std::span<const uint8_t> bytes, const std::string& name);

    const std::string& name() const { return name_; }
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / rate_; }
    const std::vector<float>& samples() const { return samples_; }
    size_t memoryBytes() const { return samples_.size() * sizeof(float); }

    // Same pitch, played at `tempo` times the speed: 0.8 lasts 1.25 times as long.
    std::shared_ptr<AudioClip> timeStretched(double tempo) const;
    // Same length, pitch times `ratio`. Cached per ratio, since a mixer group's
    // pitch shift asks for the same variant every time the clip plays.
    std::shared_ptr<const AudioClip> pitchShifted(double ratio) const;

private:
    std::string name_;
    int rate_;
    int channels_;
    std::vector<float> samples_;
    mutable std::mutex variantsMutex_;
    mutable std::map<int, std::shared_ptr<const AudioClip>> pitchVariants_;  // key: ratio in thousandths
};

}  // namespace engine
