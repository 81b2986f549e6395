#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// No sound device (CI, a headless run, a machine without one): playback moves
// on with the engine clock, exactly as many samples a frame as the frame is
// long, so what plays and when is the same on every run.
class SilentAudioBackend final : public AudioBackend {
public:
    explicit SilentAudioBackend(std::shared_ptr<detail::AudioCore> core);
    std::string name() const override { return "silent"; }
    bool silent() const override { return true; }
    void advance(double dt) override;

private:
    std::shared_ptr<detail::AudioCore> core_;
    std::vector<float> scratch_;
    double carry_ = 0;  // fraction of a sample frame left over from earlier frames
};

}  // namespace engine
