/*
 * Appends each report as one line, its kind first, to a size-limited log file; the public methods
 * differ only in the kind and text they pass to append.
 */
#include "app/core/FileCrashReports.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"

namespace {
// One record per line: line feeds inside a text would split it.
std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}
}  // namespace

std::string FileCrashReports::path() const {
    // The default path is worked out on each call and not stored, so it follows the storage folder
    // in force at that moment.
    return path_.empty() ? engine::AppPaths::appStorage() + "/" + kFileName : path_;
}

void FileCrashReports::log(const std::string& line) { append("log", line); }

void FileCrashReports::setCustomKey(const std::string& key, const std::string& value) {
    append("key", key + "=" + value);
}

void FileCrashReports::recordError(const std::string& typeName, const std::string& message) {
    append("non-fatal", typeName + ": " + message);
    engine::Log::tagged(engine::LogLevel::Error, "CrashReport", "non-fatal " + typeName + ": " + message);
}

void FileCrashReports::setUserId(const std::string& id) { append("user", id); }

void FileCrashReports::append(const std::string& kind, const std::string& text) {
    const std::string file = path();
    // Escaping the text first makes the "\n" added here the only line feed in the record.
    const bool ok = engine::Files::appendRotated(file, kind + " " + oneLine(text) + "\n", kMaxBytes);
    if (!ok) {
        if (!warned_) {
            // Only the first failed write of this object is logged; later ones pass silently, so a
            // full disk does not flood the log.
            warned_ = true;
            engine::Log::tagged(engine::LogLevel::Warning, "CrashReport", "cannot write " + file);
        }
    }
}
