/*
 * Maps request paths to files under one root folder and names their content types. The constructor
 * fixes the root in canonical form; if that fails the root stays empty and every lookup returns
 * nothing.
 */
#include "server/StaticFiles.h"

#include <algorithm>
#include <map>

namespace cloud {
namespace fs = std::filesystem;

StaticFiles::StaticFiles(const fs::path& root) {
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec)) return;
    root_ = fs::canonical(root, ec);
    if (ec) root_.clear();
}

std::optional<fs::path> StaticFiles::resolve(const std::string& requestPath) const {
    if (root_.empty() || requestPath.empty() || requestPath[0] != '/') return std::nullopt;
    if (requestPath.find('\0') != std::string::npos || requestPath.find('\\') != std::string::npos) return std::nullopt;
    // Folds "a/../b" to "b", so any ".." left over climbs above the root. For "//a" the rest is an
    // absolute path that replaces the root in the join, which leaves the refusal to the prefix
    // check below.
    const fs::path relative = fs::path(requestPath.substr(1)).lexically_normal();
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    fs::path file = fs::canonical(root_ / relative, ec);
    if (ec) return std::nullopt;
    if (fs::is_directory(file, ec)) file = fs::canonical(file / "index.html", ec);
    if (ec) return std::nullopt;
    // Inside the folder after every link is followed.
    const auto [r, f] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    // Compared part by part, not as text: with root /srv/www, the file /srv/www2/a stops at "www2"
    // and is refused.
    if (r != root_.end()) return std::nullopt;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

std::string StaticFiles::contentType(const fs::path& file) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"}, {".htm", "text/html; charset=utf-8"},
        {".json", "application/json"},         {".txt", "text/plain; charset=utf-8"},
        {".css", "text/css"},                  {".js", "text/javascript"},
        {".png", "image/png"},                 {".jpg", "image/jpeg"},
        {".svg", "image/svg+xml"},             {".ogg", "audio/ogg"},
        {".mp3", "audio/mpeg"},                {".wav", "audio/wav"},
    };
    // The lookup is case-sensitive, so ".PNG" gets the default type.
    const auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

}  // namespace cloud
