#pragma once
#include <string>

#include "engine/native/Analytics.h"

// The desktop's analytics sink: every custom event and user property is
// appended as one JSON line to analytics.jsonl in app storage. The file is
// bounded: past kMaxBytes it becomes analytics.jsonl.1 (the one older file
// kept) and a new one begins.
class FileAnalytics final : public engine::Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr long long kMaxBytes = 256 * 1024;

    // Empty: <appStorage>/analytics.jsonl, resolved at each write.
    explicit FileAnalytics(std::string path = {}) : path_(std::move(path)) {}
    std::string path() const;

    void logEvent(const std::string& name, const std::vector<engine::AnalyticsParameter>& parameters) override;
    void setUserProperty(const std::string& name, const std::string& value) override;

private:
    void append(const std::string& line);
    std::string path_;
    bool warned_ = false;
};
