#pragma once
#include "engine/native/CrashReports.h"

namespace engine {

// The desktop's crash reporter is the log: non-fatal reports are written
// there; breadcrumbs and keys, which only give a report its context, are not.
class DesktopCrashReports final : public CrashReports {
public:
    bool isReady() override { return true; }
    void log(const std::string&) override {}
    void setCustomKey(const std::string&, const std::string&) override {}
    void recordError(const std::string& typeName, const std::string& message) override;
    void setUserId(const std::string&) override {}
};

}  // namespace engine
