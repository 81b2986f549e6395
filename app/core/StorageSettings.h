#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// "settings.json" of the app storage: a JSON object of the build's settings
// (hosts, keys, addresses), each member read by the part it configures.
namespace StorageSettings {
// The member `key`; nothing when the file or the member is missing. A file
// that is not a JSON object is logged under `tag` and read as empty.
std::optional<nlohmann::json> member(const std::string& key, const char* tag);
std::string path();
}  // namespace StorageSettings
