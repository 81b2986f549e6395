#pragma once
#include <string>

#include "engine/native/CrashReports.h"

// The desktop's crash reporter: breadcrumbs, custom keys and non-fatal
// reports are appended to a log file under app storage, so that a start
// that failed can be read afterwards. One earlier file is kept beside it.
class FileCrashReports final : public engine::CrashReports {
public:
    static constexpr const char* kFileName = "crash_reports.log";
    static constexpr long long kMaxBytes = 1 << 20;

    // Empty: <appStorage>/crash_reports.log, resolved at the first write, so
    // it may be installed before the data folder is configured.
    explicit FileCrashReports(std::string path = {}) : path_(std::move(path)) {}
    std::string path() const;

    bool isReady() override { return true; }
    void log(const std::string& line) override;
    void setCustomKey(const std::string& key, const std::string& value) override;
    void recordError(const std::string& typeName, const std::string& message) override;
    void setUserId(const std::string& id) override;

private:
    void append(const std::string& kind, const std::string& text);
    std::string path_;
    bool warned_ = false;
};
