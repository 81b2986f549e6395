#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"

#include <SDL_rect.h>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct DisplayOptions {
    bool headless = false;
    // Phone proportions: a third of a 1242 x 2688 screen.
    int width = 414;
    int height = 896;
    std::string title = "Quillamo";
    // Pixels drawn per layout unit; 0 follows the screen (2 on a high-density
    // one, 1 otherwise, and 1 off screen).
    float scale = 0;
};

// Where frames are drawn: a desktop window, or a surface in memory when there
// is no display (headless runs, tests, benchmarks). It also turns the
// window's events into pointer, key and app events.
class Display : public Service, public System {
public:
    Display();
    ~Display() override;
    static Display& get() { return Engine::current().service<Display>(); }

    // False (logged) when nothing could be opened; a window that cannot be
    // made falls back to drawing off screen.
    bool open(const DisplayOptions& options);
    void close();
    bool isOpen() const { return renderer_ != nullptr; }
    bool headless() const { return window_ == nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The layout size (what the screen's layouts see), in units.
    int width() const { return width_; }
    int height() const { return height_; }
    // What is drawn: pixels per layout unit, and the picture's size in pixels.
    float scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // The drawing scale `open` uses when none is asked for: 2 on a screen of
    // high density (at least 1.5 times the desktop's 96 per inch), else 1;
    // lowered while a window of `layoutHeight` x that scale would not fit the
    // screen's `usableHeight` pixels.
    static float scaleForScreen(float dotsPerInch, int layoutHeight, int usableHeight);

    Color background = Color(0.96f, 0.95f, 0.91f);
    // Builds the frame and says whether it differs from the one on screen;
    // then draws it. The UI renderer installs itself in both.
    std::function<bool()> prepareFrame;
    // Draws the prepared frame; with an area, only what falls in it (the
    // rest of the picture is kept from the frame before).
    std::function<void(const SDL_Rect* area)> drawFrame;
    // Where the prepared frame differs from the one on screen: how many of
    // up to `max` areas (apart from each other) it fills in, or -1 when that
    // is not known, and the whole frame is drawn.
    static constexpr int kMaxDamageAreas = 4;
    std::function<int(SDL_Rect* areas, int max)> frameDamage;
    // Whether the renderer's picture stays between frames (a software
    // renderer's surface), so a frame may draw only where it changed.
    bool keepsPicture() const { return keepsPicture_; }
    // A frame is drawn only when what it shows changed, or when the window
    // needs its picture again (shown, exposed, resized) or this asks for one.
    void requestRedraw() { redraw_ = true; }
    // Draws no frame of its own: only screenshots draw (a headless script
    // that photographs a few moments of a long run).
    bool drawOnlyScreenshots = false;
    // Frames drawn since the display opened, and whether this one was.
    int64_t framesDrawn() const { return framesDrawn_; }
    bool drewThisFrame() const { return drewThisFrame_; }
    // Rests for up to `seconds` or until the window has an event, whichever
    // comes first (the loop's rest between frames when nothing moves).
    void waitForEvents(double seconds);
    // Called before the renderer goes (close, or open again): its textures go with it.
    std::function<void()> rendererClosing;

    // Draws the current frame again and writes it to `path` as PNG.
    bool screenshot(const std::string& path);
    // Draws the current frame again and reads it back; empty (logged) when
    // no frame can be read. The picture is freed with its holder.
    using Picture = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    Picture capture();
    // Writes `picture` to `path` as PNG, through a file beside it and a
    // rename, so a reader never sees half a file.
    static bool savePng(SDL_Surface* picture, const std::string& path);
    // Brings the window to the front (a link handed to the running app).
    void raise();
    // Moves the window's pending events into Input and the engine.
    void pumpEvents();

    void onPhase(Phase phase) override;

private:
    // The whole frame, or only the damaged area when the picture allows it.
    void render(bool whole);
    SDL_Window* window_ = nullptr;
    bool keepsPicture_ = false;
    bool redraw_ = true;
    bool drewThisFrame_ = false;
    bool keptAwake_ = false;
    int64_t framesDrawn_ = 0;
    Color drawnBackground_ = Color::clear();
    uint32_t wakeEvent_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    float scale_ = 1;
    // The layout size from the picture's, at the drawing scale.
    void layoutFromPixels();
    bool videoInit_ = false;
    ui::Rect imeRect_;
};

}  // namespace engine
