#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace cloud {

// The data folder holds tokens' digests, codes and keys: it is the owner's
// alone (0700) and every file in it is created 0600, never wider first.
namespace PrivateFiles {

// Creates the folder when missing and narrows it to 0700; false (logged) when it cannot.
bool prepareFolder(const std::filesystem::path& dir);
// Creates an empty file 0600 when missing and narrows an existing one.
bool touch(const std::filesystem::path& file);
// Writes the whole file through a 0600 temporary and a rename.
bool write(const std::filesystem::path& file, const std::string& bytes);
std::optional<std::string> read(const std::filesystem::path& file);

}  // namespace PrivateFiles
}  // namespace cloud
