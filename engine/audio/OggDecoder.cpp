/*
 * Decodes a whole OGG Vorbis clip held in memory into interleaved floats. vorbisfile pulls its
 * bytes through callbacks over a MemoryReader, and decodeOgg loops over the decoded blocks,
 * checking layout and length as it goes. Once the stream has opened, each way out passes through
 * ov_clear. The input bytes must outlive the call but are never owned, hence the null close
 * callback.
 */
#include <vorbis/vorbisfile.h>

#include <cstring>

#include "engine/audio/ClipDecoders.h"

namespace engine::detail {
namespace {

struct MemoryReader {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

size_t readCb(void* dst, size_t size, size_t count, void* user) {
    auto* r = static_cast<MemoryReader*>(user);
    if (size == 0) return 0;
    const size_t want = size * count;
    // pos never passes the end, as seekCb refuses such targets, so this subtraction cannot wrap.
    // At the end n is 0, which the library takes as end of file.
    const size_t n = std::min(want, r->bytes.size() - r->pos);
    std::memcpy(dst, r->bytes.data() + r->pos, n);
    r->pos += n;
    return n / size;
}

int seekCb(void* user, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(user);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(r->pos) : static_cast<int64_t>(r->bytes.size());
    const int64_t to = base + offset;
    // The exact end is a valid target: seeking there and asking for the position is how the
    // library learns the length. A refused seek leaves pos untouched.
    if (to < 0 || to > static_cast<int64_t>(r->bytes.size())) return -1;
    r->pos = static_cast<size_t>(to);
    return 0;
}

long tellCb(void* user) { return static_cast<long>(static_cast<MemoryReader*>(user)->pos); }

}  // namespace

std::optional<DecodedAudio> decodeOgg(std::span<const uint8_t> bytes, std::string& error) {
    MemoryReader reader{bytes};
    OggVorbis_File vf;
    ov_callbacks cb{readCb, seekCb, nullptr, tellCb};
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) {
        error = "not an OGG Vorbis stream";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 4000 || info->rate > 192000) {
        error = "unsupported OGG layout";
        ov_clear(&vf);
        return std::nullopt;
    }
    DecodedAudio out;
    out.sampleRate = static_cast<int>(info->rate);
    out.channels = info->channels;
    // Knowing the length up front, the samples are held once: a 90-second
    // stereo track would otherwise pass through copies of twice its size.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The reported length is just a hint for the allocation. Bounding it stops a damaged header
    // from reserving huge memory; the real count is checked in the loop.
    if (total > 0 && total <= kMaxClipFrames) out.samples.reserve(static_cast<size_t>(total) * out.channels);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            if (n == OV_HOLE) continue;  // a gap in the stream: skip it, keep the rest
            error = "damaged OGG stream";
            ov_clear(&vf);
            return std::nullopt;
        }
        // A chained stream may change its layout; we only play the first one's.
        const vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != out.channels) break;
        const size_t at = out.samples.size();
        out.samples.resize(at + static_cast<size_t>(n) * out.channels);
        float* dst = out.samples.data() + at;
        for (int c = 0; c < out.channels; ++c) {
            const float* src = pcm[c];
            // The library gives one array per channel; in stereo, frame 3 of channel 1 lands at
            // index 7. A NaN differs from itself and becomes 0.
            for (long i = 0; i < n; ++i) dst[i * out.channels + c] = src[i] == src[i] ? src[i] : 0.0f;
        }
        // Counts decoded frames, so the limit holds even when the stream states no length or a
        // wrong one.
        if (static_cast<int64_t>(out.samples.size()) / out.channels > kMaxClipFrames) {
            error = "clip too long";
            ov_clear(&vf);
            return std::nullopt;
        }
    }
    ov_clear(&vf);
    if (out.samples.empty()) {
        error = "OGG stream holds no sound";
        return std::nullopt;
    }
    return out;
}

}  // namespace engine::detail
