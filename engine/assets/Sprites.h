#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

// Sprites by asset name, read on first use from <assets>/sprites/<name>.png
// (or .svg) and kept for the run. A name that cannot be read is logged once
// and drawn as a placeholder of the placeholder size.
class Sprites : public Service {
public:
    static constexpr int kPlaceholderSize = 64;

    ~Sprites() override;
    static Sprites& get() { return Engine::current().service<Sprites>(); }

    // Where sprites are looked up; defaults to the packaged assets folder.
    void setAssetsDir(std::string dir);
    const std::string& assetsDir() const { return dir_; }

    // Pixel data at the sprite's own size, or nullptr for a missing or broken
    // sprite. Owned here, until release().
    SDL_Surface* surface(const std::string& name);
    // The sprite's own size; kept after its pixels are released.
    Vec2 size(const std::string& name);
    bool exists(const std::string& name);
    // Drops the pixels kept for `name` (a renderer that made its texture has
    // no more use for them); the size stays known and surface() reads again.
    void release(const std::string& name);
    // A new surface (the caller frees it) of the sprite drawn `width` x
    // `height` pixels: a drawing is rasterised at that size, a bitmap is
    // given at its own. nullptr for a missing or broken sprite.
    SDL_Surface* rasterise(const std::string& name, int width, int height);
    // Whether rasterise() draws the sprite afresh at any size.
    bool scalable(const std::string& name);
    // Bumps when the sprites are unloaded (another folder), so a renderer drops its textures.
    int generation() const { return generation_; }
    void unloadAll();

private:
    struct Entry {
        SDL_Surface* surface = nullptr;
        bool found = false;  // read once without fault
        int w = 0, h = 0;
        std::string path;
    };
    Entry& entry(const std::string& name);  // looked up, and read the first time
    static SDL_Surface* toArgb(SDL_Surface* raw);
    std::map<std::string, Entry> cache_;
    std::string dir_;
    int generation_ = 0;
};

}  // namespace engine
