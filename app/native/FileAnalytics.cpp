/*
 * Turns each event or user property into one JSON object and appends it as a line to a
 * size-limited file. The ordered JSON type keeps the fields as they were set, so the time comes
 * first.
 */
#include "app/native/FileAnalytics.h"

#include <nlohmann/json.hpp>

#include "app/core/StoreClock.h"
#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"

std::string FileAnalytics::path() const {
    return path_.empty() ? engine::AppPaths::appStorage() + "/" + kFileName : path_;
}

void FileAnalytics::logEvent(const std::string& name, const std::vector<engine::AnalyticsParameter>& parameters) {
    nlohmann::ordered_json j;
    j["time"] = StoreClock::now();
    j["event"] = name;
    auto& p = j["parameters"] = nlohmann::ordered_json::object();
    // Visiting the variant keeps each value's own JSON type. When a name occurs twice, the later
    // value wins.
    for (const auto& parameter : parameters) std::visit([&](const auto& v) { p[parameter.name] = v; }, parameter.value);
    // Indent -1 keeps the object on one line, and replace stops invalid UTF-8 from throwing.
    append(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FileAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    nlohmann::ordered_json j;
    j["time"] = StoreClock::now();
    j["user_property"] = name;
    j["value"] = value;
    append(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FileAnalytics::append(const std::string& line) {
    const std::string file = path();
    // The write is tried every time; only the warning is limited to one per object.
    if (!engine::Files::appendRotated(file, line + "\n", kMaxBytes) && !warned_) {
        warned_ = true;
        engine::Log::tagged(engine::LogLevel::Warning, "Analytics", "cannot write " + file);
    }
}
