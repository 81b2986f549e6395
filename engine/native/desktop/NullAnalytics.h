#pragma once
#include "engine/native/Analytics.h"

namespace engine {

// No analytics service on a desktop: events go nowhere.
class NullAnalytics final : public Analytics {
public:
    void logEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}
    void setUserProperty(const std::string&, const std::string&) override {}
};

}  // namespace engine
