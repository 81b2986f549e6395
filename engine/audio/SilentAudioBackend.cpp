/*
 * Renders as many frames as the elapsed time covers into a scratch buffer that nobody hears.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioCore.h"

namespace engine {

SilentAudioBackend::SilentAudioBackend(std::shared_ptr<detail::AudioCore> core) : core_(std::move(core)) {}

void SilentAudioBackend::advance(double dt) {
    if (!(dt > 0)) return;
    // At 48000 Hz, 0.01001 s is 480.48 frames: 480 are rendered and 0.48 is carried over.
    const double exact = dt * core_->outputRate + carry_;
    const int frames = static_cast<int>(std::floor(exact));
    carry_ = exact - frames;
    if (frames <= 0) return;
    scratch_.resize(static_cast<size_t>(frames) * 2);
    std::lock_guard lock(core_->mutex);
    core_->render(scratch_.data(), frames);
}

}  // namespace engine
