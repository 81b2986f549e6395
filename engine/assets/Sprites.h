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

    // Pixel data, or nullptr for a missing or broken sprite. Owned here.
    SDL_Surface* surface(const std::string& name);
    Vec2 size(const std::string& name);
    bool exists(const std::string& name) { return surface(name) != nullptr; }
    // Bumps when a sprite is (re)loaded, so a renderer can drop its textures.
    int generation() const { return generation_; }
    void unloadAll();

private:
    struct Entry {
        SDL_Surface* surface = nullptr;
    };
    std::map<std::string, Entry> cache_;
    std::string dir_;
    int generation_ = 0;
};

}  // namespace engine
