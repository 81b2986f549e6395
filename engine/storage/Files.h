#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file reads and writes. Everything the app writes goes through
// writeAtomically, so a crash, a kill or a full disk leaves either the old
// file or the new one, never a torn mix. Failures are logged under [Files]
// with the path and the reason, never with the contents.
class Files {
public:
    static std::optional<std::string> readAll(const std::string& path);
    static std::optional<std::vector<uint8_t>> readBytes(const std::string& path);

    // Writes to a temporary file in the same folder, syncs it, renames it over
    // `path` and syncs the folder. False on any failure; the old file is then
    // untouched and the temporary file removed. New files are private (0600);
    // an existing file keeps its permissions. Missing parent folders are made.
    static bool writeAtomically(const std::string& path, std::string_view bytes);
    static bool writeAtomically(const std::string& path, std::span<const uint8_t> bytes);

    // Moves a finished file (a download) over `path` the way writeAtomically
    // ends: synced, renamed, the folder synced. False (logged) on failure, and
    // the finished file is removed.
    static bool replaceWith(const std::string& finished, const std::string& path);

    // Appends `text` to a log-like file that stays bounded: once it is past
    // `maxBytes` it becomes `path`.1 (the one older file kept) first.
    static bool appendRotated(const std::string& path, std::string_view text, int64_t maxBytes);
    static bool exists(const std::string& path);
    // Size in bytes of a regular file; -1 when it is missing or not a file.
    static int64_t length(const std::string& path);
    // True when the file is gone afterwards (also when it was never there).
    static bool remove(const std::string& path);
    // Makes the folder and its missing parents (0700); true when it exists.
    static bool makeDirs(const std::string& path);
    // Removes temporary files a killed writeAtomically of `path` left behind.
    static void removeStaleTemporaries(const std::string& path);

    // Test hook: called with the temporary file's path once it is written and
    // synced, just before the rename. Empty function clears it.
    static void setBeforeRenameHook(std::function<void(const std::string& tempPath)> hook);
};

}  // namespace engine
