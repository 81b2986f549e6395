#include "app/core/FileCrashReports.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"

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
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) > static_cast<uintmax_t>(kMaxBytes) && !ec)
        std::filesystem::rename(file, file + ".1", ec);
    const std::string record = kind + " " + oneLine(text) + "\n";
    bool ok = false;
    if (FILE* f = std::fopen(file.c_str(), "a")) {
        ok = std::fputs(record.c_str(), f) >= 0;
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok) {
        if (!warned_) {
            warned_ = true;
            engine::Log::tagged(engine::LogLevel::Warning, "CrashReport", "cannot write " + file);
        }
    }
}
