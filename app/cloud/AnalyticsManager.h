#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"

// How the app reports its use: custom events and user properties go to the
// analytics sinks that the service start registers (none until then: such
// events are dropped); event counters go to the cloud's "/eventCounterData",
// one record per event, whether or not the sinks are up. Failures are only
// logged; nothing is queued or retried.
class AnalyticsManager {
public:
    static constexpr const char* kTag = "Analytics";
    using Value = std::variant<bool, int64_t, double, std::string>;
    // In the order given; the JSON keeps it.
    using Parameters = std::vector<std::pair<std::string, Value>>;
    using CustomEventSink = std::function<void(const std::string& name, const Parameters& parameters)>;
    using UserPropertySink = std::function<void(const std::string& name, const std::string& value)>;

    static void LogCustomEvent(const std::string& name, const Parameters& parameters = {});
    static void LogUserProperty(const std::string& name, const std::string& value);
    // Counts one event in the cloud; dropped for an empty name and while the
    // app's global state (GameManager's component) is not there yet.
    static void LogEventCounter(const std::string& name, const Parameters& parameters = {});

    // The counter record: event_id, count 1, platform, app_version, language,
    // client_timestamp, then "parameters" only when there are any.
    static std::string EventCounterJson(const std::string& name, const Parameters& parameters,
                                        const std::string& appVersion, const std::string& language,
                                        int64_t clientTimestamp);
    static const char* GetPlatformName() { return "android"; }

    // Sinks are added to what is there, never replacing it; they belong to
    // the engine's run.
    static void AddCustomEventSink(CustomEventSink sink);
    static void AddUserPropertySink(UserPropertySink sink);
    static bool HasSinks();

private:
    struct RunState : engine::Service {
        std::vector<CustomEventSink> customEvents;
        std::vector<UserPropertySink> userProperties;
    };
    static RunState* state();
};
