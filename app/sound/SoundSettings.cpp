/*
 * Builds the catalogue addresses from one static host. The host is worked out again on each call,
 * so a new override counts from the next read. Environment and settings values must pass usable()
 * first, while the override is just stripped of trailing slashes.
 */
#include "app/sound/SoundSettings.h"

#include "app/core/StorageSettings.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"
#include "engine/web/WebUrl.h"

namespace {
std::string& overrideHost() {
    static std::string host;
    return host;
}

// The path constants start with a slash, so a host that kept its own would give "//V28.json".
std::string trimSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

// A host that is neither https nor loopback http would be refused by the web
// layer anyway; say why here, once, and keep the default.
bool usable(const std::string& host, const char* source) {
    auto u = engine::WebUrl::parse(host);
    if (u && (u->scheme == "https" || (u->scheme == "http" && u->isLoopback()))) return true;
    // One flag serves both sources: after a warning about the environment, a refused settings
    // value is passed over silently.
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::tagged(engine::LogLevel::Warning, "Sound",
                            std::string("static host from ") + source + " is not https (or http on loopback); using the default");
    }
    return false;
}

std::string fromSettingsFile() {
    const auto host = StorageSettings::member("static_host", "Sound");
    return host && host->is_string() ? host->get<std::string>() : std::string();
}
}  // namespace

std::string SoundSettings::staticHost() {
    if (!overrideHost().empty()) return overrideHost();
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("QUILLAMO_STATIC_HOST"); env && *env) {
        std::string h = trimSlash(env);
        if (usable(h, "QUILLAMO_STATIC_HOST")) return h;
    }
    // The empty check comes first so that a missing member does not raise the warning.
    if (std::string h = trimSlash(fromSettingsFile()); !h.empty() && usable(h, "settings.json")) return h;
    return kDefaultStaticHost;
}

void SoundSettings::setStaticHost(const std::string& host) { overrideHost() = trimSlash(host); }

std::string SoundSettings::voiceCatalogueUrl() { return staticHost() + kVoiceCataloguePath; }

std::string SoundSettings::musicCatalogueUrl() {
    return staticHost() + kMusicCatalogueBase + kMusicPlatformFolder + kMusicCatalogueFile;
}

std::vector<std::string> SoundSettings::allowedHosts() {
    auto u = engine::WebUrl::parse(staticHost());
    if (!u) return {};
    return {u->host};
}
