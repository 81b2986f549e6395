/*
 * Plays OGG data without decoding it whole: frame(i) answers from one decoded block and calls
 * fill() when i lies outside it. start_ is the first frame in block_, and next_ is the frame the
 * decoder will deliver next; both must follow each read and seek. When data cannot be opened or
 * decoded, callers get a silent frame instead of an error. probeOgg reads the format and length
 * without decoding the sound.
 */
#include "engine/audio/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <cstring>

#include "engine/audio/ClipDecoders.h"

namespace engine::detail {
namespace {

struct View {
    // Both pointers are borrowed, so the bytes and the position must outlive the open decoder.
    const std::vector<uint8_t>* bytes;
    size_t* pos;
};

size_t readCb(void* dst, size_t size, size_t count, void* user) {
    auto* r = static_cast<View*>(user);
    if (size == 0) return 0;
    const size_t n = std::min(size * count, r->bytes->size() - *r->pos);
    std::memcpy(dst, r->bytes->data() + *r->pos, n);
    *r->pos += n;
    return n / size;
}

int seekCb(void* user, ogg_int64_t offset, int whence) {
    auto* r = static_cast<View*>(user);
    const int64_t size = static_cast<int64_t>(r->bytes->size());
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(*r->pos) : size;
    const int64_t to = base + offset;
    if (to < 0 || to > size) return -1;
    *r->pos = static_cast<size_t>(to);
    return 0;
}

long tellCb(void* user) { return static_cast<long>(*static_cast<View*>(user)->pos); }

const ov_callbacks kCallbacks{readCb, seekCb, nullptr, tellCb};

}  // namespace

struct OggStream::File {
    View view;
    OggVorbis_File vf;
    bool open = false;
};

OggStream::OggStream(std::shared_ptr<const std::vector<uint8_t>> bytes) : file_(std::make_unique<File>()) {
    reader_.bytes = std::move(bytes);
    // The view points into reader_, which also holds the shared bytes, so they stay alive until
    // the destructor closes the decoder.
    file_->view = {reader_.bytes.get(), &reader_.pos};
    if (reader_.bytes && ov_open_callbacks(&file_->view, &file_->vf, nullptr, 0, kCallbacks) == 0) {
        file_->open = true;
        if (const vorbis_info* info = ov_info(&file_->vf, -1)) channels_ = info->channels == 2 ? 2 : 1;
    }
    // Comes last because its size depends on the channel count just read.
    silence_.assign(channels_, 0.0f);
}

OggStream::~OggStream() {
    if (file_->open) ov_clear(&file_->vf);
}

const float* OggStream::frame(int64_t i) {
    const int64_t have = static_cast<int64_t>(block_.size()) / channels_;
    // With start_ at 4096 in stereo, frame 4100 sits 8 floats into the block. The pointer holds
    // until the next fill() rewrites block_.
    if (i >= start_ && i < start_ + have) return block_.data() + (i - start_) * channels_;
    return fill(i) ? block_.data() + (i - start_) * channels_ : silence_.data();
}

bool OggStream::fill(int64_t i) {
    if (!file_->open || i < 0) return false;
    // Up to 48000 frames ahead is reached by decoding and dropping blocks. With next_ at 10000,
    // frame 50000 is decoded towards, while frame 60000 is sought.
    if (i < next_ || i > next_ + 48000) {
        // Behind the decoder, or far ahead: seek rather than decode the way there.
        if (ov_pcm_seek(&file_->vf, i) != 0) return false;
        next_ = i;
    }
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&file_->vf, &pcm, 4096, &section);
        if (n == OV_HOLE) continue;
        if (n <= 0) return false;
        const vorbis_info* info = ov_info(&file_->vf, section);
        if (!info || info->channels != channels_) return false;
        // Here i is never below next_, so testing the upper end is enough to know that this block
        // holds it.
        if (i < next_ + n) {
            block_.resize(static_cast<size_t>(n) * channels_);
            for (int c = 0; c < channels_; ++c)
                for (long k = 0; k < n; ++k) {
                    const float v = pcm[c][k];
                    block_[k * channels_ + c] = v == v ? v : 0.0f;
                }
            start_ = next_;
            next_ += n;
            return true;
        }
        // A skipped block still counts, or later frames would be filed under the wrong index.
        next_ += n;
    }
}

bool probeOgg(const std::vector<uint8_t>& bytes, int& rate, int& channels, int64_t& frames) {
    size_t pos = 0;
    View view{&bytes, &pos};
    OggVorbis_File vf;
    if (ov_open_callbacks(&view, &vf, nullptr, 0, kCallbacks) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The same channel and rate limits as decodeOgg, but the length must also be known and within
    // the limit. The outputs are written on success alone.
    const bool ok = info && info->channels >= 1 && info->channels <= 2 && info->rate >= 4000 && info->rate <= 192000 &&
                    total > 0 && total <= kMaxClipFrames;
    if (ok) {
        rate = static_cast<int>(info->rate);
        channels = info->channels;
        frames = total;
    }
    ov_clear(&vf);
    return ok;
}

}  // namespace engine::detail
