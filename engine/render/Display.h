#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"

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
    int width() const { return width_; }
    int height() const { return height_; }

    Color background = Color(0.96f, 0.95f, 0.91f);
    // Draws the frame; the UI renderer installs itself here.
    std::function<void()> drawFrame;
    // Called before the renderer goes (close, or open again): its textures go with it.
    std::function<void()> rendererClosing;

    // Draws the current frame again and writes it to `path` as PNG.
    bool screenshot(const std::string& path);
    // Moves the window's pending events into Input and the engine.
    void pumpEvents();

    void onPhase(Phase phase) override;

private:
    void render();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    bool videoInit_ = false;
    ui::Rect imeRect_;
};

}  // namespace engine
