#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// The sound device, opened through SDL_mixer, which hands us its output
// buffer; the mix itself is ours so that pitch, groups and one-shots behave
// the same as in the silent backend.
class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the device; on failure `error` is set and the backend is unusable.
    SdlAudioBackend(std::shared_ptr<detail::AudioCore> core, std::string& error);
    ~SdlAudioBackend() override;
    bool opened() const { return opened_; }
    std::string name() const override { return "device"; }
    bool silent() const override { return false; }
    void advance(double) override {}

private:
    static void mix(void* self, unsigned char* stream, int len);
    std::shared_ptr<detail::AudioCore> core_;
    bool opened_ = false;
    bool sdlInit_ = false;
};

}  // namespace engine
