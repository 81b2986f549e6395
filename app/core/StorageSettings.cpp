/*
 * Looks up one member of the settings file, reading and parsing the file anew at each call, so
 * nothing is cached and a changed file shows at the next lookup.
 */
#include "app/core/StorageSettings.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"

std::string StorageSettings::path() {
    return (std::filesystem::path(engine::AppPaths::appStorage()) / "settings.json").string();
}

std::optional<nlohmann::json> StorageSettings::member(const std::string& key, const char* tag) {
    const std::string file = path();
    if (!engine::Files::exists(file)) return std::nullopt;
    auto text = engine::Files::readAll(file);
    if (!text) return std::nullopt;
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
    // catches.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::tagged(engine::LogLevel::Warning, tag, "settings file " + file + " is not a JSON object; ignored");
        return std::nullopt;
    }
    auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    return *it;
}
