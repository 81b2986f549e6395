#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

// An OGG Vorbis stream decoded a block at a time, for a streamed clip's voice:
// frames are asked for in playing order, and a frame before the decoded block
// (a loop back to the start, a jump of the play position) seeks. Used on the
// sound thread under the core's lock; one per sounding voice.
class OggStream {
public:
    explicit OggStream(std::shared_ptr<const std::vector<uint8_t>> bytes);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int channels() const { return channels_; }
    // The interleaved samples of frame i; silence past the end or when the
    // stream does not read.
    const float* frame(int64_t i);

private:
    bool fill(int64_t i);

    struct Reader {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        size_t pos = 0;
    } reader_;
    struct File;
    std::unique_ptr<File> file_;
    int channels_ = 1;
    std::vector<float> block_;  // interleaved frames [start_, start_ + block_.size() / channels_)
    int64_t start_ = 0;
    int64_t next_ = 0;          // the frame the decoder gives next
    std::vector<float> silence_;
};

// Frames and layout of an OGG Vorbis stream without decoding it; false when
// it is not one we play.
bool probeOgg(const std::vector<uint8_t>& bytes, int& rate, int& channels, int64_t& frames);

}  // namespace engine::detail
