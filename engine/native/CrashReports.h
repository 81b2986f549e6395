#pragma once
#include <string>

namespace engine {

// The crash-report SDK: breadcrumbs, keys and non-fatal reports that go out
// with the next report.
class CrashReports {
public:
    virtual ~CrashReports() = default;
    // Whether the SDK has started and may be called.
    virtual bool isReady() = 0;
    virtual void log(const std::string& line) = 0;
    virtual void setCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void recordError(const std::string& typeName, const std::string& message) = 0;
    virtual void setUserId(const std::string& id) = 0;
};

}  // namespace engine
