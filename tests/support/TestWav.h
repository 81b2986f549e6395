/*
 * Builds a whole WAV in memory by appending a 44-byte header and then square-wave samples to one
 * byte vector.
 */
#pragma once
#include <cstdint>
#include <vector>

namespace testing_support {

// A mono 16-bit WAV of `seconds` of a quiet tone.
inline std::vector<uint8_t> wav(double seconds, int rate = 8000) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * 2;
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { b.push_back(v & 0xff); b.push_back(v >> 8); };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    // 36 counts the header bytes after this size field: WAVE 4, fmt chunk 24, data chunk head 8.
    tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(dataBytes);
    // One cycle is 40 frames, so 200 Hz at the default rate.
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i % 40) < 20 ? 800 : -800));
    return b;
}

}  // namespace testing_support
