/*
 * Passes custom events and user properties to registered sinks, and uploads counted events to the
 * cloud. The sinks live in a service of the running engine, so without an engine nothing is
 * registered or delivered. A counted event takes another road: it becomes a JSON record, is
 * enciphered and posted on the shared request host, and its reply is checked only to log a
 * failure.
 */
#include "app/cloud/AnalyticsManager.h"

#include <nlohmann/json.hpp>

#include "app/cloud/CloudRequest.h"
#include "app/cloud/CloudRequestHost.h"
#include "app/cloud/SheetReports.h"
#include "app/core/DBManager.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "engine/core/Log.h"

namespace {
using Log = engine::Log;
using engine::LogLevel;
}  // namespace

// Null when there is no current engine; the callers test for this and do nothing.
AnalyticsManager::RunState* AnalyticsManager::state() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? &e->service<RunState>() : nullptr;
}

void AnalyticsManager::AddCustomEventSink(CustomEventSink sink) {
    if (RunState* s = state()) s->customEvents.push_back(std::move(sink));
}

void AnalyticsManager::AddUserPropertySink(UserPropertySink sink) {
    if (RunState* s = state()) s->userProperties.push_back(std::move(sink));
}

// Looks at custom event sinks alone: with just a user-property sink it gives false.
bool AnalyticsManager::HasSinks() {
    const RunState* s = state();
    return s && !s->customEvents.empty();
}

void AnalyticsManager::LogCustomEvent(const std::string& name, const Parameters& parameters) {
    if (RunState* s = state())
        for (const auto& sink : s->customEvents) sink(name, parameters);
}

void AnalyticsManager::LogUserProperty(const std::string& name, const std::string& value) {
    if (RunState* s = state())
        for (const auto& sink : s->userProperties) sink(name, value);
}

std::string AnalyticsManager::EventCounterJson(const std::string& name, const Parameters& parameters,
                                               const std::string& appVersion, const std::string& language,
                                               int64_t clientTimestamp) {
    // The ordered type keeps the fields as inserted; plain nlohmann::json would sort them by name.
    nlohmann::ordered_json j;
    j["event_id"] = name;
    j["count"] = 1;
    j["platform"] = GetPlatformName();
    j["app_version"] = appVersion;
    j["language"] = language;
    j["client_timestamp"] = clientTimestamp;
    if (!parameters.empty()) {
        auto& p = j["parameters"] = nlohmann::ordered_json::object();
        // The visit keeps each value's JSON type: int64 3 is written as 3, the string "3" as "3".
        // The capture renames key because C++17 lambdas cannot capture a structured binding
        // directly. A repeated key keeps its first place and takes the last value.
        for (const auto& [key, value] : parameters) std::visit([&, &key = key](const auto& v) { p[key] = v; }, value);
    }
    // Bytes that are not valid UTF-8 become the replacement character; the default handler would
    // throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsManager::LogEventCounter(const std::string& name, const Parameters& parameters) {
    // The store's payload builder is static here; the global state's
    // component is what must be there (it hosts the app's requests).
    if (name.empty() || !GameManager::me) return;
    const std::string json =
        EventCounterJson(name, parameters, SheetReports::AppVersion(), GameManager::languageCode, StoreClock::now());
    CloudRequestHost::run(CloudRequest::UploadData(
        CloudRequestType::EventCounter, DBManager::Encrypt(json), [name](std::optional<std::string> body) {
            if (!body || body->empty()) {
                Log::tagged(LogLevel::Error, kTag, "Event counter upload failed: " + name);
                return;
            }
            const auto plain = DBManager::Decrypt(*body);
            const auto tree = plain ? nlohmann::json::parse(*plain, nullptr, false) : nlohmann::json();
            // Deciphering is judged first: when it fails, tree is a plain null, which does not
            // count as discarded.
            const char* problem = !plain ? "DecipherError" : tree.is_discarded() ? "JsonParseError" : nullptr;
            if (problem) {
                Log::tagged(LogLevel::Error, kTag,
                            "Event counter response could not be parsed: " + name + " (" + problem + ")");
                return;
            }
            // A reply that is not an object takes end() here, so it falls into the same rejection
            // as a missing status.
            const auto status = tree.is_object() ? tree.find("status") : tree.end();
            if (status == tree.end() || !status->is_number_integer() || status->get<int>() != 1)
                Log::tagged(LogLevel::Error, kTag, "Event counter rejected by server: " + name);
        }));
}
