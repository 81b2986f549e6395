/*
 * Opens a window or an off-screen surface, draws into it when something changed, and passes the
 * window's events to Input and the engine. open() settles two sizes, layout units for the UI and
 * pixels for the picture, tied by scale_. The Render phase then draws through the prepareFrame,
 * frameDamage and drawFrame hooks, and EndOfFrame presents what was drawn. pumpEvents() sets
 * redraw_ when the window needs its picture again. close() takes everything down in order and
 * leaves the object ready for another open().
 */
#include "engine/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
constexpr const char* kTag = "Display";
}

Display::Display() {
    Engine::current().addSystem(Phase::Render, this);
    Engine::current().addSystem(Phase::EndOfFrame, this);
}

Display::~Display() {
    // At shutdown the engine may be gone already, so this uses the lookup that can return null.
    if (auto* e = Engine::currentOrNull()) e->removeSystem(this);
    close();
}

float Display::scaleForScreen(float dotsPerInch, int layoutHeight, int usableHeight) {
    // At 160 dots per inch the scale starts at 2. With layoutHeight 896 and usableHeight 1080, 2 x
    // 896 = 1792 does not fit, so it drops to 1. It goes no lower, even when 1 does not fit
    // either. A usableHeight of 0 means unknown and skips the fitting.
    float s = dotsPerInch >= 144 ? 2.0f : 1.0f;
    while (s > 1 && usableHeight > 0 && layoutHeight * s > usableHeight) s -= 1;
    return s;
}

void Display::layoutFromPixels() {
    // Rounds to whole units: 829 pixels at scale 2 are 414.5 and give 415. The floor of 1 keeps
    // later divisions by the layout size valid.
    width_ = std::max(1, int(std::lround(pixelWidth_ / scale_)));
    height_ = std::max(1, int(std::lround(pixelHeight_ / scale_)));
}

bool Display::open(const DisplayOptions& o) {
    // A second open() first takes down the old renderer, so rendererClosing runs while that
    // renderer still exists.
    close();
    width_ = std::max(o.width, 1);
    height_ = std::max(o.height, 1);
    float s = o.scale > 0 ? o.scale : 1.0f;
    if (!o.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::tagged(LogLevel::Warning, kTag, std::string("no video: ") + SDL_GetError() + "; drawing off screen");
        } else {
            // Remembered so that close() quits the subsystems only when they were started here.
            videoInit_ = true;
            if (o.scale <= 0) {
                float dpi = 0;
                // A failed query counts as 0, which scaleForScreen() turns into scale 1.
                if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
                SDL_Rect usable{0, 0, 0, 0};
                if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable.h = 0;
                s = scaleForScreen(dpi, height_, usable.h);
            }
            const int ww = int(std::lround(width_ * s)), wh = int(std::lround(height_ * s));
            window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                       SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (window_) {
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
                if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
            // Only the window is dropped here. renderer_ stays null, which leads into the
            // off-screen path below, and the video subsystem stays up until close().
            if (!renderer_) {
                Log::tagged(LogLevel::Warning, kTag, std::string("no window: ") + SDL_GetError() + "; drawing off screen");
                if (window_) SDL_DestroyWindow(window_);
                window_ = nullptr;
            } else {
                SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_);
                // A system that counts windows in points gives more pixels than
                // asked: the window shrinks to the points that give them.
                if (pixelWidth_ > ww + 1) {
                    // Asked for 828 and given 1656 pixels, perPoint is 2: the window shrinks to
                    // 414 points, which give 828 pixels again. The + 1 above lets a rounding
                    // difference pass.
                    const float perPoint = float(pixelWidth_) / float(ww);
                    SDL_SetWindowSize(window_, int(std::lround(ww / perPoint)), int(std::lround(wh / perPoint)));
                    SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_);
                }
                // Measured from the real output, since the system may not grant the size asked
                // for. Only the width sets the scale, so a window that came out shorter gets fewer
                // units of height, not a squashed picture.
                scale_ = std::max(0.25f, float(pixelWidth_) / float(width_));
                layoutFromPixels();
            }
        }
    }
    // Reached when headless, when video did not start, or when no window or renderer could be
    // made. Here the pixel size follows from the scale, the reverse of the window path.
    if (!renderer_) {
        scale_ = s;
        pixelWidth_ = std::max(1, int(std::lround(width_ * s)));
        pixelHeight_ = std::max(1, int(std::lround(height_ * s)));
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            Log::tagged(LogLevel::Error, kTag, std::string("cannot draw off screen: ") + SDL_GetError());
            close();
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // A hardware renderer's back buffer is undefined after a present; a
    // software one draws into a surface that keeps its pixels.
    SDL_RendererInfo info{};
    // A failed query counts as not keeping the picture: that costs whole redraws but shows no
    // stale pixels.
    keepsPicture_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    ui::Screen::get().setSize(width_, height_);
    Log::tagged(LogLevel::Info, kTag,
                std::to_string(width_) + " x " + std::to_string(height_) + " units drawn at " + std::to_string(pixelWidth_) + " x " +
                    std::to_string(pixelHeight_) + " pixels");
    redraw_ = true;
    if (window_) {
        // Work posted from another thread wakes a resting loop.
        wakeEvent_ = SDL_RegisterEvents(1);
        // SDL returns this value when it has no event numbers left. No wake is set then, and a
        // rest lasts until another event or its time-out.
        if (wakeEvent_ != uint32_t(-1)) {
            // The callback captures a copy of the number and not `this`, so it can run on another
            // thread without touching the Display.
            const uint32_t type = wakeEvent_;
            Engine::current().mainThread().setWake([type] {
                SDL_Event ev{};
                ev.type = type;
                SDL_PushEvent(&ev);
            });
        }
    }
    return true;
}

void Display::close() {
    // The wake is removed first, so work posted from now on pushes no events into an SDL that is
    // shutting down.
    if (window_)
        if (Engine* e = Engine::currentOrNull()) e->mainThread().setWake(nullptr);
    if (renderer_ && rendererClosing) rendererClosing();
    // The renderer goes before the surface or window it draws into.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    keepsPicture_ = false;
    // open() begins with close(), so this flag must be set after open() to take effect.
    drawOnlyScreenshots = false;
    surface_ = nullptr;
    window_ = nullptr;
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last one out also lets SDL free what it set up for itself (D-Bus, hints).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    videoInit_ = false;
}

void Display::render(bool whole) {
    if (!renderer_) return;
    // The frame must land in the window or surface, not in a texture left as the target.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Uint8(background.r * 255), Uint8(background.g * 255), Uint8(background.b * 255), 255);
    SDL_Rect areas[kMaxDamageAreas];
    // -1 means the whole frame: it was asked for, the picture is not kept, no hook is set, or the
    // hook cannot tell. 0 means nothing differs, and the loop below draws nothing.
    const int parts = !whole && keepsPicture_ && frameDamage ? frameDamage(areas, kMaxDamageAreas) : -1;
    if (parts < 0) {
        SDL_RenderClear(renderer_);
        if (drawFrame) drawFrame(nullptr);
        return;
    }
    for (int i = 0; i < parts; ++i) {
        const SDL_Rect& area = areas[i];
        if (area.w <= 0 || area.h <= 0) continue;
        // Clearing ignores the clip; a fill of the area keeps to it.
        SDL_RenderSetClipRect(renderer_, &area);
        // The fill replaces the old pixels outright; blending comes back on for what drawFrame
        // draws over it.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // The clip is lifted before drawFrame, which gets the area and has to keep to it by
        // itself.
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (drawFrame) drawFrame(&area);
    }
}

void Display::onPhase(Phase phase) {
    if (!renderer_) return;
    if (phase == Phase::Render && window_) {
        // The input method's candidates go beside the caret of the focused field.
        const ui::Rect c = ui::Keyboard::get().caretOnScreen();
        // SDL is told only when the caret has moved since the last report.
        if (ui::Keyboard::get().visible() && !(c == imeRect_)) {
            imeRect_ = c;
            // The window counts in its own coordinates, y down.
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            const float k = float(ww) / float(width_);
            // The rectangle's top edge is its yMax in our y-up units. With height_ 896, k 1 and a
            // caret from y 100 to 120, the top lies at 896 - 120 = 776. A thin caret keeps at
            // least one point of width.
            SDL_Rect r{int(c.x * k), int((height_ - c.yMax()) * k), std::max(1, int(c.width * k)), std::max(1, int(c.height * k))};
            SDL_SetTextInputRect(&r);
        }
    }
    if (phase == Phase::Render && window_) {
        const bool awake = ui::Screen::get().sleepTimeout() == ui::Screen::NeverSleep;
        // SDL is called only when the wish changes, not on each frame.
        if (awake != keptAwake_) {
            keptAwake_ = awake;
            if (awake) SDL_DisableScreenSaver();
            else SDL_EnableScreenSaver();
        }
    }
    if (phase == Phase::Render && drawOnlyScreenshots) {
        // Cleared so that EndOfFrame has nothing to present; capture() prepares and draws by
        // itself.
        drewThisFrame_ = false;
        return;
    }
    if (phase == Phase::Render) {
        // An unchanged frame is not drawn again: the window keeps showing it.
        const bool changed = prepareFrame ? prepareFrame() : true;
        drewThisFrame_ = changed || redraw_ || !(background == drawnBackground_);
        if (!drewThisFrame_) return;
        // A change in content alone may be drawn by areas. A requested redraw or a new background
        // concerns the whole picture, so frameDamage is not asked.
        const bool whole = redraw_ || !(background == drawnBackground_);
        redraw_ = false;
        drawnBackground_ = background;
        render(whole);
        ++framesDrawn_;
        // What changed may go on changing (a drag, a scroll that glides): the next frame comes without rest.
        if (changed) Engine::current().requestFrame();
    }
    // drewThisFrame_ carries the Render phase's decision to here: presenting without drawing could
    // show an undefined back buffer.
    if (phase == Phase::EndOfFrame && window_ && drewThisFrame_) SDL_RenderPresent(renderer_);
}

void Display::waitForEvents(double seconds) {
    if (!window_) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    // Passing no event to fill leaves the one that ended the wait in the queue, for pumpEvents()
    // to take.
    if (name == "x11" || name == "wayland") {
        // These drivers block in the system until an event or the time-out.
        SDL_WaitEventTimeout(nullptr, std::max(1, int(seconds * 1000)));
        return;
    }
    // Others would poll every millisecond: look ten times less often, which
    // still answers a tap within a hundredth of a second.
    const Uint64 end = SDL_GetTicks64() + Uint64(std::max(1.0, seconds * 1000));
    for (;;) {
        SDL_PumpEvents();
        // This only looks at the queue, so the events stay there for pumpEvents().
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        const Uint64 now = SDL_GetTicks64();
        if (now >= end) return;
        // The last sleep is cut to the time left: with 4 ms to go it sleeps 4, not 10.
        SDL_Delay(Uint32(std::min<Uint64>(10, end - now)));
    }
}

bool Display::screenshot(const std::string& path) {
    Picture shot = capture();
    return shot && savePng(shot.get(), path);
}

Display::Picture Display::capture() {
    // The deleter is a plain function pointer, so even an empty Picture has to be given one.
    Picture none(nullptr, SDL_FreeSurface);
    if (!renderer_) {
        Log::tagged(LogLevel::Error, kTag, "no frame to photograph: the display is not open");
        return none;
    }
    // The answer is ignored, as a capture draws the whole frame whether or not it changed. It
    // neither presents nor counts in framesDrawn_.
    if (prepareFrame) prepareFrame();
    render(true);
    Picture shot(SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888),
                 SDL_FreeSurface);
    // Read straight after drawing, because a present may leave the back buffer undefined.
    if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        Log::tagged(LogLevel::Error, kTag, std::string("cannot read the frame: ") + SDL_GetError());
        return none;
    }
    return shot;
}

bool Display::savePng(SDL_Surface* picture, const std::string& path) {
    if (!picture) return false;
    std::error_code ec;
    const std::filesystem::path target(path);
    // The error is not checked here: if the directory is missing, the write below fails and is
    // logged.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string tmp = path + ".tmp";
    // A failed write touches only the temporary file, so an older picture at `path` stays as it
    // was.
    if (IMG_SavePNG(picture, tmp.c_str()) != 0) {
        Log::tagged(LogLevel::Error, kTag, "cannot write " + path + ": " + IMG_GetError());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        Log::tagged(LogLevel::Error, kTag, "cannot write " + path + ": " + ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    Log::tagged(LogLevel::Info, kTag, "screenshot written to " + path);
    return true;
}

void Display::raise() {
    if (window_) SDL_RaiseWindow(window_);
}

void Display::pumpEvents() {
    // Without a window no events are polled, and input has to come from elsewhere.
    if (!window_) return;
    Engine& e = Engine::current();
    Input& in = e.service<Input>();
    auto toScreen = [&](int x, int y) {
        // Window coordinates are y down; ours are y up, in layout units.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        const float sx = float(width_) / ww, sy = float(height_) / wh;
        // In an 828 x 1792 window over a 414 x 896 layout, the point (200, 100) becomes (100,
        // 846).
        return Vec2{x * sx, height_ - y * sy};
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: e.requestQuit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT) in.pushPointer(PointerPhase::Down, toScreen(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT) in.pushPointer(PointerPhase::Up, toScreen(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEMOTION: in.pushPointer(PointerPhase::Move, toScreen(ev.motion.x, ev.motion.y)); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL also sends the first finger as the mouse, so taps stay the one pointer's.
                const PointerPhase phase = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                                     : PointerPhase::Move;
                // Fractions of the window, y down.
                const Vec2 at{ev.tfinger.x * width_, (1 - ev.tfinger.y) * height_};
                in.pushTouch(phase, int64_t(ev.tfinger.fingerId), at, int64_t(ev.tfinger.touchId));
                break;
            }
            case SDL_MOUSEWHEEL: {
                // SDL reports negated values when the direction is flipped; multiplying by -1
                // turns them back.
                const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                in.pushScroll({ev.wheel.preciseX * flip, ev.wheel.preciseY * flip});
                break;
            }
            case SDL_TEXTINPUT: in.pushText(ev.text.text); break;
            case SDL_TEXTEDITING: in.setComposition(ev.edit.text); break;
            case SDL_KEYDOWN:
                // Only editing and navigation keys are handled here. Typed characters arrive as
                // SDL_TEXTINPUT, so handling them here too would enter them twice.
                switch (ev.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK: in.pushKey(Key::Back); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: in.pushKey(Key::Enter); break;
                    case SDLK_BACKSPACE: in.pushKey(Key::Backspace); break;
                    case SDLK_DELETE: in.pushKey(Key::Delete); break;
                    case SDLK_LEFT: in.pushKey(Key::Left); break;
                    case SDLK_RIGHT: in.pushKey(Key::Right); break;
                    case SDLK_HOME: in.pushKey(Key::Home); break;
                    case SDLK_END: in.pushKey(Key::End); break;
                    default: break;
                }
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: e.setFocused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // A finger lifted while the window is away is never reported.
                        in.releaseTouches();
                        e.setFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED: e.setPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                        e.setPaused(false);
                        redraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // scale_ stays as it was, so a resized window shows more or fewer units
                        // and not larger ones: at scale 2, a width of 1000 pixels gives 500 units.
                        // The Screen is told after layoutFromPixels(), so it gets the new size.
                        SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_);
                        layoutFromPixels();
                        ui::Screen::get().setSize(width_, height_);
                        redraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_MAXIMIZED: redraw_ = true; break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

}  // namespace engine
