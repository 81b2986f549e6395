/*
 * Decodes a WAV file held in memory into interleaved float samples, nominally from -1 to 1. It
 * walks the chunks until it meets the sample data, keeping the format fields on the way, then
 * checks format and layout before it sizes the output and converts. The format chunk therefore has
 * to come before the data chunk. Failures return nothing, with the reason in `error`.
 */
#include <cstring>

#include "engine/audio/ClipDecoders.h"

namespace engine::detail {
namespace {

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::optional<DecodedAudio> decodeWav(std::span<const uint8_t> b, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return std::nullopt;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFmt = false;
    std::span<const uint8_t> data;
    bool haveData = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* h = b.data() + pos;
        // Held in 64 bits so that adding a size near 4 GB to the position cannot wrap where size_t
        // has 32 bits.
        const uint64_t size = le32(h + 4);
        const size_t body = pos + 8;
        // A data chunk cut short (a truncated file) still plays what is there;
        // any other chunk must be whole.
        const bool isData = std::memcmp(h, "data", 4) == 0;
        if (body + size > b.size() && !isData) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        // The subtraction cannot go below zero, as the loop condition guarantees that body is
        // within the file.
        const uint64_t avail = std::min<uint64_t>(size, b.size() - body);
        if (std::memcmp(h, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "fmt chunk too short";
                return std::nullopt;
            }
            format = le16(b.data() + body);
            channels = le16(b.data() + body + 2);
            rate = le32(b.data() + body + 4);
            bits = le16(b.data() + body + 14);
            if (format == 0xFFFE && size >= 26) format = le16(b.data() + body + 24);  // extensible: sub-format
            haveFmt = true;
        } else if (isData) {
            data = b.subspan(body, avail);
            haveData = true;
            break;
        }
        // Chunks are padded to an even length and the size field leaves the pad byte out: a size
        // of 5 moves on by 6.
        pos = body + size + (size & 1);
    }
    if (!haveFmt || !haveData) {
        error = haveFmt ? "no data chunk" : "no fmt chunk";
        return std::nullopt;
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) {
        error = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2 || rate < 4000 || rate > 192000) {
        error = "unsupported layout: " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
        return std::nullopt;
    }
    const size_t bytesPerSample = bits / 8;
    const size_t frameBytes = bytesPerSample * channels;
    // The checks above keep the divisor from being zero. Division drops a cut last frame: 10 bytes
    // of 16-bit stereo make 2 frames and leave 2 bytes unused. An empty data chunk decodes to zero
    // frames, not an error.
    const size_t frames = data.size() / frameBytes;
    // Tested before the resize, so the length limit also limits the memory taken.
    if (static_cast<int64_t>(frames) > kMaxClipFrames) {
        error = "clip too long";
        return std::nullopt;
    }
    DecodedAudio out;
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    out.samples.resize(frames * channels);
    const uint8_t* p = data.data();
    for (size_t i = 0; i < out.samples.size(); ++i, p += bytesPerSample) {
        float v = 0;
        if (flt) {
            uint32_t u = le32(p);
            std::memcpy(&v, &u, 4);
            if (!(v == v)) v = 0;  // NaN in a damaged file must not reach the mix
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes
            // about 0.992.
            v = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<int16_t>(le16(p)) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go into the top of the word so that the shift back down copies the
            // sign: FF FF FF becomes FFFFFF00, then -1.
            int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
            v = s / 8388608.0f;
        } else {
            v = static_cast<int32_t>(le32(p)) / 2147483648.0f;
        }
        out.samples[i] = v;
    }
    return out;
}

}  // namespace engine::detail
