/*
 * Turns WAV or OGG bytes into clips and makes stretched or pitch-shifted variants of them. The
 * file loaders read the whole file and hand it to the memory loaders, which choose a decoder by
 * the first four bytes. A clip holds either decoded samples or, when streamed, its encoded bytes
 * with a frame count and an empty sample list. encoded_ tells the two apart, and both variant
 * makers test it before they touch the samples.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/ClipDecoders.h"
#include "engine/audio/OggStream.h"
#include "engine/audio/TimeStretch.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), rate_(sampleRate > 0 ? sampleRate : 44100), channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {
    // Drops a trailing partial frame, so that readers can step by whole frames: 7 stereo samples
    // become 6.
    samples_.resize(samples_.size() - samples_.size() % channels_);
}

std::shared_ptr<AudioClip> AudioClip::loadMemory(std::span<const uint8_t> bytes, const std::string& name) {
    std::string error;
    std::optional<detail::DecodedAudio> decoded;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        decoded = detail::decodeOgg(bytes, error);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        decoded = detail::decodeWav(bytes, error);
    else
        error = "neither WAV nor OGG";
    if (!decoded) {
        Log::tagged(LogLevel::Error, "Audio", "clip " + name + " does not load: " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, decoded->sampleRate, decoded->channels, std::move(decoded->samples));
}

namespace {

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::tagged(LogLevel::Error, "Audio", "clip file missing: " + path);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A clip is named by its file name without the extension.
std::string nameOf(const std::string& path) {
    std::string name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // A dot in first place is kept as part of the name: "theme.ogg" gives "theme", but ".ogg"
    // stays ".ogg".
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) return nullptr;
    return loadMemory(bytes, nameOf(path));
}

std::shared_ptr<AudioClip> AudioClip::streamMemory(std::vector<uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return loadMemory(bytes, name);
    int rate = 0, channels = 0;
    int64_t frames = 0;
    // Probing reads the rate, channels and length up front, because a streamed clip has no samples
    // to count them from. It must come before the bytes are moved into the clip.
    if (!detail::probeOgg(bytes, rate, channels, frames)) {
        Log::tagged(LogLevel::Error, "Audio", "clip " + name + " does not load: not an OGG Vorbis stream we play");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(name, rate, channels, std::vector<float>{});
    clip->encoded_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    clip->streamFrames_ = frames;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::streamFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) return nullptr;
    return streamMemory(std::move(bytes), nameOf(path));
}

std::shared_ptr<AudioClip> AudioClip::timeStretched(double tempo) const {
    if (encoded_) {
        auto same = std::make_shared<AudioClip>(name_, rate_, channels_, std::vector<float>{});
        // The new clip shares the encoded bytes through the pointer instead of copying them.
        same->encoded_ = encoded_;
        same->streamFrames_ = streamFrames_;
        return same;
    }
    // Written as a negated range so that NaN also falls back to 1, which the next line answers
    // with a plain copy.
    if (!(tempo > 0.05 && tempo < 20)) tempo = 1;
    if (std::abs(tempo - 1) < 1e-6) return std::make_shared<AudioClip>(name_, rate_, channels_, samples_);
    return std::make_shared<AudioClip>(name_, rate_, channels_, TimeStretch::process(samples_, channels_, rate_, tempo, 1.0));
}

std::shared_ptr<const AudioClip> AudioClip::pitchShifted(double ratio) const {
    // Streamed clips, ratios outside 0.05 to 20 (NaN too) and ratios within 0.001 of 1 get this
    // very clip. shared_from_this() requires that a shared_ptr already owns it.
    if (encoded_ || !(ratio > 0.05 && ratio < 20) || std::abs(ratio - 1) < 1e-3) return shared_from_this();
    const int key = static_cast<int>(std::lround(ratio * 1000));
    // Held during the shifting as well, so a second thread asking for the same ratio waits and
    // finds the slot filled instead of repeating the work.
    std::lock_guard lock(variantsMutex_);
    // The variant is made at the rounded ratio, not the requested one: 1.0588 and 1.0594 both give
    // key 1059 and share a clip shifted by 1.059.
    auto& slot = pitchVariants_[key];
    if (!slot)
        slot = std::make_shared<AudioClip>(name_, rate_, channels_,
                                           TimeStretch::process(samples_, channels_, rate_, 1.0, key / 1000.0));
    return slot;
}

}  // namespace engine
