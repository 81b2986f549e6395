#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::detail {

struct DecodedAudio {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
};

// Longest clip we decode whole; anything longer is refused as damaged.
inline constexpr int64_t kMaxClipFrames = 48000LL * 60 * 10;

// Each returns nothing and sets `error` when the data is not a clip it reads.
std::optional<DecodedAudio> decodeWav(std::span<const uint8_t> bytes, std::string& error);
std::optional<DecodedAudio> decodeOgg(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine::detail
