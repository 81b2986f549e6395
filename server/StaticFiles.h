#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace cloud {

// The static host's folder: a request path names a regular file inside it or
// nothing. Paths are resolved (symbolic links followed) before the check, so
// a link out of the folder is refused like "..".
class StaticFiles {
public:
    explicit StaticFiles(const std::filesystem::path& root);
    bool usable() const { return !root_.empty(); }
    // The resolved file for a decoded request path ("/a/b.json"); nothing for
    // anything outside the folder, a NUL, a folder without index.html, or a
    // special file.
    std::optional<std::filesystem::path> resolve(const std::string& requestPath) const;
    static std::string contentType(const std::filesystem::path& file);

private:
    std::filesystem::path root_;  // canonical; empty when the folder is missing
};

}  // namespace cloud
