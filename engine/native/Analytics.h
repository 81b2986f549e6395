/*
 * Interface through which named events, each with a list of typed parameters, and user properties
 * are reported; a parameter value holds a double, a 64-bit integer or text.
 */
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<double, int64_t, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

// The analytics SDK.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace engine
