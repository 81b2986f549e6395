/*
 * Resolves the base address of the cloud functions and the address of the sheet app. Both getters
 * work through their sources again on each call, so a changed override or environment variable
 * takes effect on the next one. The overrides live in function-local statics, where an empty
 * string means that none is set. A refused environment value also comes back empty, which makes
 * the lookup go on to the default.
 */
#include "app/cloud/CloudSettings.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/web/WebUrl.h"

namespace {

std::string& functionsOverride() {
    static std::string s;
    return s;
}
std::string& sheetOverride() {
    static std::string s;
    return s;
}

std::string trimSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

// An address the request policy can take: https anywhere, http on loopback.
bool usable(const std::string& url, const char* source) {
    const auto u = engine::WebUrl::parse(url);
    if (u && (u->scheme == "https" || (u->scheme == "http" && u->isLoopback()))) return true;
    engine::Log::tagged(engine::LogLevel::Warning, "Cloud",
                        std::string("Ignoring the cloud address from ") + source +
                            ": it must be https, or http to a loopback host.");
    return false;
}

// An unset variable, an empty one and one that usable() refuses all give "", so callers need a
// single test.
std::string fromEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return {};
    std::string s = trimSlash(v);
    return usable(s, name) ? s : std::string();
}

}  // namespace

std::string CloudSettings::functionsHost() {
    if (!functionsOverride().empty()) return functionsOverride();
    if (auto s = fromEnv("QUILLAMO_CLOUD_HOST"); !s.empty()) return s;
    return kDefaultFunctionsHost;
}

std::string CloudSettings::sheetUrl() {
    if (!sheetOverride().empty()) return sheetOverride();
    if (auto s = fromEnv("QUILLAMO_SHEET_URL"); !s.empty()) return s;
    return functionsHost() + kSheetPath;
}

void CloudSettings::setFunctionsHost(const std::string& host) { functionsOverride() = trimSlash(host); }
void CloudSettings::setSheetUrl(const std::string& url) { sheetOverride() = url; }
