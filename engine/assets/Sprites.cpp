#include "engine/assets/Sprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string defaultAssetsDir() {
    if (const char* env = std::getenv("QUILLAMO_ASSETS_DIR"); env && *env) return env;
    return "assets";
}

// Names are asset names, never paths: nothing may climb out of the folder.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

}  // namespace

Sprites::~Sprites() { unloadAll(); }

void Sprites::setAssetsDir(std::string dir) {
    if (dir == dir_) return;
    unloadAll();
    dir_ = std::move(dir);
}

void Sprites::unloadAll() {
    for (auto& [name, e] : cache_)
        if (e.surface) SDL_FreeSurface(e.surface);
    cache_.clear();
    ++generation_;
}

SDL_Surface* Sprites::surface(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second.surface;
    Entry& e = cache_[name];
    if (!safeName(name)) {
        Log::tagged(LogLevel::Warning, "Sprites", "refused sprite name \"" + name + "\": not a plain asset name");
        return nullptr;
    }
    if (dir_.empty()) dir_ = defaultAssetsDir();
    const std::filesystem::path base = std::filesystem::path(dir_) / "sprites";
    for (const char* ext : {".png", ".svg", ""}) {
        const auto p = base / (name + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        SDL_Surface* raw = IMG_Load(p.string().c_str());
        if (!raw) {
            Log::tagged(LogLevel::Warning, "Sprites", "cannot read " + p.string() + ": " + IMG_GetError());
            return nullptr;
        }
        e.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        ++generation_;
        return e.surface;
    }
    Log::tagged(LogLevel::Warning, "Sprites", "sprite \"" + name + "\" not found in " + base.string() + "; drawing a placeholder");
    return nullptr;
}

Vec2 Sprites::size(const std::string& name) {
    if (SDL_Surface* s = surface(name)) return {float(s->w), float(s->h)};
    return {float(kPlaceholderSize), float(kPlaceholderSize)};
}

}  // namespace engine
