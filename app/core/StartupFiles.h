#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The file work of the start: copying a packaged database into app storage
// whole or not at all, and telling a usable SQLite file from a damaged one.
class StartupFiles {
public:
    // True when `path` is an SQLite database that opens and passes a quick
    // check, and holds every table in `requiredTables`; else false with the
    // reason in `why`.
    static bool IsUsableDatabase(const std::string& path, const std::vector<std::string>& requiredTables,
                                 std::string& why);
    // Writes `bytes` to `path` through a temporary file and a rename. The
    // -wal and -shm files of an earlier copy go first, so SQLite never
    // replays a journal that belongs to other bytes. False (logged) on failure;
    // the earlier copy is then left as it was.
    static bool CopyDatabase(const std::string& path, std::string_view bytes);
    // Renames a damaged database (and its journals) to
    // <path>.corrupt-<unix seconds>; the path it went to, or "" on failure.
    static std::string SetAside(const std::string& path, int64_t unixSeconds);
};
