/*
 * Finds sprite files by name, decodes them to ARGB surfaces and caches the outcome, failures
 * included. Each lookup goes through entry(), which touches the disk only for a name it has not
 * seen. An entry outlives its pixels: release() frees the surface but keeps size and path, from
 * which surface() reads the file again. Changing the folder empties the cache and raises the
 * generation number, so pointers from surface() do not survive it.
 */
#include "engine/assets/Sprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string defaultAssetsDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("QUILLAMO_ASSETS_DIR"); env && *env) return env;
    return "assets";
}

// Names are asset names, never paths: nothing may climb out of the folder.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    // Compares whole path parts, so "a..b" passes while "a/../b" is refused.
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

SDL_Surface* Sprites::toArgb(SDL_Surface* raw) {
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    // Takes ownership of the raw surface: it is freed even when the conversion fails and null is
    // returned.
    SDL_FreeSurface(raw);
    return s;
}

Sprites::Entry& Sprites::entry(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    // The entry is stored before any check, so a refused, missing or broken name stays cached as
    // not found and is neither searched for nor logged by entry() again until unloadAll().
    Entry& e = cache_[name];
    if (!safeName(name)) {
        Log::tagged(LogLevel::Warning, "Sprites", "refused sprite name \"" + name + "\": not a plain asset name");
        return e;
    }
    if (dir_.empty()) dir_ = defaultAssetsDir();
    const std::filesystem::path base = std::filesystem::path(dir_) / "sprites";
    // The empty extension comes last for names that carry their own: "icon.png" is tried as
    // icon.png.png, icon.png.svg and then icon.png.
    for (const char* ext : {".png", ".svg", ""}) {
        const auto p = base / (name + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        e.surface = toArgb(IMG_Load(p.string().c_str()));
        if (!e.surface) {
            Log::tagged(LogLevel::Warning, "Sprites", "cannot read " + p.string() + ": " + IMG_GetError());
            return e;
        }
        e.found = true;
        e.w = e.surface->w;
        e.h = e.surface->h;
        e.path = p.string();
        return e;
    }
    Log::tagged(LogLevel::Warning, "Sprites", "sprite \"" + name + "\" not found in " + base.string() + "; drawing a placeholder");
    return e;
}

SDL_Surface* Sprites::surface(const std::string& name) {
    Entry& e = entry(name);
    // Found without a surface means release() dropped the pixels, or an earlier reread failed;
    // each further call tries the file again.
    if (e.found && !e.surface) {
        e.surface = toArgb(IMG_Load(e.path.c_str()));
        if (!e.surface) Log::tagged(LogLevel::Warning, "Sprites", "cannot read " + e.path + " again: " + IMG_GetError());
    }
    return e.surface;
}

bool Sprites::exists(const std::string& name) { return entry(name).found; }

void Sprites::release(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end() && it->second.surface) {
        SDL_FreeSurface(it->second.surface);
        it->second.surface = nullptr;
    }
}

bool Sprites::scalable(const std::string& name) {
    const Entry& e = entry(name);
    return e.found && e.path.size() > 4 && e.path.compare(e.path.size() - 4, 4, ".svg") == 0;
}

SDL_Surface* Sprites::rasterise(const std::string& name, int width, int height) {
    Entry& e = entry(name);
    if (!e.found) return nullptr;
    if (scalable(name) && width > 0 && height > 0) {
        SDL_RWops* rw = SDL_RWFromFile(e.path.c_str(), "rb");
        SDL_Surface* s = rw ? toArgb(IMG_LoadSizedSVG_RW(rw, width, height)) : nullptr;
        // The sized SVG loader leaves the stream open, so it is closed here whether or not drawing
        // worked.
        if (rw) SDL_RWclose(rw);
        if (s) return s;
        Log::tagged(LogLevel::Warning, "Sprites", "cannot draw " + e.path + " at " + std::to_string(width) + " x " +
                                                      std::to_string(height) + ": " + IMG_GetError());
    }
    SDL_Surface* own = surface(name);
    // The caller frees the result, so it gets a copy and the cached surface stays owned here.
    return own ? SDL_DuplicateSurface(own) : nullptr;
}

Vec2 Sprites::size(const std::string& name) {
    const Entry& e = entry(name);
    if (e.found) return {float(e.w), float(e.h)};
    return {float(kPlaceholderSize), float(kPlaceholderSize)};
}

}  // namespace engine
