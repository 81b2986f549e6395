#include "app/core/StartupFiles.h"

#include <cstring>
#include <filesystem>

#include "app/core/SqliteConnection.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace {
constexpr const char* kTag = "DataBase";
constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with its terminating NUL
}  // namespace

bool StartupFiles::IsUsableDatabase(const std::string& path, const std::vector<std::string>& requiredTables,
                                    std::string& why) {
    if (!engine::Files::exists(path)) {
        why = "file missing";
        return false;
    }
    // Read the header ourselves: SQLite opens any file lazily and would only
    // fail at the first statement.
    {
        FILE* f = std::fopen(path.c_str(), "rb");
        char head[16] = {};
        const size_t n = f ? std::fread(head, 1, sizeof head, f) : 0;
        if (f) std::fclose(f);
        if (n != sizeof head || std::memcmp(head, kHeader, sizeof head) != 0) {
            why = "not an SQLite database";
            return false;
        }
    }
    SqliteConnection db;
    std::string error;
    if (!db.open(path, true, error, false)) {
        why = "cannot open: " + error;
        return false;
    }
    std::string check;
    if (!db.query("PRAGMA quick_check", {}, [&](SqlReader& r) {
            if (r.Read()) check = r.GetString(0);
        }, error) || check != "ok") {
        why = "quick check failed: " + (check.empty() ? error : check);
        return false;
    }
    for (const std::string& table : requiredTables) {
        int found = 0;
        db.query("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {SqlValue(table)},
                 [&](SqlReader& r) { found = r.Read() ? r.GetInt32(0) : 0; }, error);
        if (found == 0) {
            why = "table " + table + " missing";
            return false;
        }
    }
    return true;
}

bool StartupFiles::CopyDatabase(const std::string& path, std::string_view bytes) {
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        if (!engine::Files::remove(path + journal)) {
            engine::Log::tagged(engine::LogLevel::Error, kTag, "cannot remove the stale journal " + path + journal);
            return false;
        }
    }
    if (!engine::Files::writeAtomically(path, bytes)) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "cannot write " + path);
        return false;
    }
    return true;
}

std::string StartupFiles::SetAside(const std::string& path, int64_t unixSeconds) {
    const std::string target = path + ".corrupt-" + std::to_string(unixSeconds);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "cannot set aside " + path + ": " + ec.message());
        return {};
    }
    for (const char* journal : {"-wal", "-shm"}) {
        std::error_code jec;
        if (std::filesystem::exists(path + journal, jec))
            std::filesystem::rename(path + journal, target + journal, jec);
    }
    engine::Log::tagged(engine::LogLevel::Warning, kTag, "the user database was damaged; kept as " + target);
    return target;
}
