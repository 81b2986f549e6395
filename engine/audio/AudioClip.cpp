#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/ClipDecoders.h"
#include "engine/audio/TimeStretch.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), rate_(sampleRate > 0 ? sampleRate : 44100), channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {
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

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::tagged(LogLevel::Error, "Audio", "clip file missing: " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return loadMemory(bytes, name);
}

std::shared_ptr<AudioClip> AudioClip::timeStretched(double tempo) const {
    if (!(tempo > 0.05 && tempo < 20)) tempo = 1;
    if (std::abs(tempo - 1) < 1e-6) return std::make_shared<AudioClip>(name_, rate_, channels_, samples_);
    return std::make_shared<AudioClip>(name_, rate_, channels_, TimeStretch::process(samples_, channels_, rate_, tempo, 1.0));
}

std::shared_ptr<const AudioClip> AudioClip::pitchShifted(double ratio) const {
    if (!(ratio > 0.05 && ratio < 20) || std::abs(ratio - 1) < 1e-3) return shared_from_this();
    const int key = static_cast<int>(std::lround(ratio * 1000));
    std::lock_guard lock(variantsMutex_);
    auto& slot = pitchVariants_[key];
    if (!slot)
        slot = std::make_shared<AudioClip>(name_, rate_, channels_,
                                           TimeStretch::process(samples_, channels_, rate_, 1.0, key / 1000.0));
    return slot;
}

}  // namespace engine
