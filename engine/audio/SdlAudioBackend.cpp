/*
 * Opens the device as 48000 Hz float stereo and lets SDL_mixer's music hook pull samples from
 * AudioCore::render. The constructor notes in sdlInit_ and opened_ how far it got, and the
 * destructor undoes just those steps.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/audio/AudioCore.h"

namespace engine {

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<detail::AudioCore> core, std::string& error) : core_(std::move(core)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return;
    }
    sdlInit_ = true;
    // Allowing no changes makes SDL convert to float stereo for us.
    if (Mix_OpenAudioDevice(48000, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        return;
    }
    {
        std::lock_guard lock(core_->mutex);
        core_->outputRate = 48000;
    }
    // Hooked last, so outputRate is set before the first render call.
    Mix_HookMusic(&SdlAudioBackend::mix, this);
    opened_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (opened_) {
        // Unhooked before the device closes, so mix is not called again with a pointer to a
        // destroyed backend.
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
    }
    if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::mix(void* user, unsigned char* stream, int len) {
    auto* self = static_cast<SdlAudioBackend*>(user);
    // A stereo float frame is 8 bytes, so 8192 bytes make 1024 frames.
    const int frames = len / static_cast<int>(2 * sizeof(float));
    std::memset(stream, 0, static_cast<size_t>(len));  // a partial frame at the end stays silent
    std::lock_guard lock(self->core_->mutex);
    self->core_->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
