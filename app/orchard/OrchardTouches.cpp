#include "app/orchard/OrchardTouches.h"

#include <SDL.h>

#include "engine/ui/Screen.h"

namespace {
std::shared_ptr<OrchardTouches>& installed() {
    static std::shared_ptr<OrchardTouches> t;
    return t;
}
}  // namespace

std::vector<engine::Vec2> OrchardTouches::fingers() const {
    std::vector<engine::Vec2> out;
    // Without the video subsystem (a headless run) there are no touch devices.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return out;
    const engine::ui::Screen& screen = engine::ui::Screen::get();
    for (int d = 0, nd = SDL_GetNumTouchDevices(); d < nd; ++d) {
        const SDL_TouchID id = SDL_GetTouchDevice(d);
        for (int f = 0, nf = SDL_GetNumTouchFingers(id); f < nf; ++f) {
            const SDL_Finger* finger = SDL_GetTouchFinger(id, f);
            if (!finger) continue;
            // Normalised, y down; ours are pixels, y up.
            out.push_back({finger->x * screen.width(), (1 - finger->y) * screen.height()});
        }
    }
    return out;
}

OrchardTouches& OrchardTouches::get() {
    static OrchardTouches sdl;
    return installed() ? *installed() : sdl;
}

void OrchardTouches::install(std::shared_ptr<OrchardTouches> touches) { installed() = std::move(touches); }
