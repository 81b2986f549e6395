/*
 * Turns a logged event into one text call, the event's name first and its parameters after it in
 * order, and one typed copy.
 */
#include "engine/native/fake/FakeAnalytics.h"

#include <sstream>

namespace engine {

void FakeAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::vector<std::string> args{name};
    for (const auto& p : parameters) {
        std::ostringstream text;
        text << p.name << '=';
        // Streams whichever type the value holds: 3 under the name "level" gives "level=3".
        std::visit([&](const auto& v) { text << v; }, p.value);
        args.push_back(text.str());
    }
    calls.record("logEvent", std::move(args));
    events.push_back({name, parameters});
}

}  // namespace engine
