#pragma once
#include "engine/native/Analytics.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

// Records events with their parameters both as text ("name=value") and typed.
class FakeAnalytics final : public Analytics {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    CallRecorder calls;
    std::vector<Event> events;

    void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void setUserProperty(const std::string& name, const std::string& value) override {
        calls.record("setUserProperty", {name, value});
    }
};

}  // namespace engine
