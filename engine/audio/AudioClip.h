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

    // A long track kept as its OGG Vorbis bytes and decoded a block at a time
    // while it plays: a 90-second stereo track holds its 1 MB file instead of
    // 32 MB of samples. Data that is not OGG Vorbis is decoded whole, as
    // loadMemory does. Null, with a log line, when it does not load.
    static std::shared_ptr<AudioClip> streamFile(const std::string& path);
    static std::shared_ptr<AudioClip> streamMemory(std::vector<uint8_t> bytes, const std::string& name);

    const std::string& name() const { return name_; }
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return encoded_ ? streamFrames_ : static_cast<int64_t>(samples_.size()) / channels_; }
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / rate_; }
    // Empty for a streamed clip.
    const std::vector<float>& samples() const { return samples_; }
    size_t memoryBytes() const { return encoded_ ? encoded_->size() : samples_.size() * sizeof(float); }
    bool isStreamed() const { return encoded_ != nullptr; }
    const std::shared_ptr<const std::vector<uint8_t>>& encoded() const { return encoded_; }

    // Same pitch, played at `tempo` times the speed: 0.8 lasts 1.25 times as long.
    // A streamed clip is not stretched (music never is): it comes back as it is.
    std::shared_ptr<AudioClip> timeStretched(double tempo) const;
    // Same length, pitch times `ratio`. Cached per ratio, since a mixer group's
    // pitch shift asks for the same variant every time the clip plays. A
    // streamed clip plays at its own pitch.
    std::shared_ptr<const AudioClip> pitchShifted(double ratio) const;

private:
    std::string name_;
    int rate_;
    int channels_;
    std::vector<float> samples_;
    std::shared_ptr<const std::vector<uint8_t>> encoded_;  // a streamed clip's OGG bytes
    int64_t streamFrames_ = 0;
    mutable std::mutex variantsMutex_;
    mutable std::map<int, std::shared_ptr<const AudioClip>> pitchVariants_;  // key: ratio in thousandths
};

}  // namespace engine
