/*
 * Turns an enciphered reply body into a status record, or logs the first step that failed and
 * returns nothing.
 */
#include "app/cloud/CloudReply.h"

#include <nlohmann/json.hpp>

#include "app/core/DBManager.h"
#include "engine/core/Log.h"

namespace {
// A missing or null field gives "", and a value that is not a string gives its JSON text. So
// userdata sent as the number 1 or as the string "1" both read as "1".
std::string textOf(const nlohmann::json& j, const char* name) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}
}  // namespace

std::optional<CloudReply> CloudReply::Read(const std::optional<std::string>& body, const char* tag) {
    if (!body) {
        engine::Log::tagged(engine::LogLevel::Error, tag, "data empty");
        return std::nullopt;
    }
    const auto plain = DBManager::Decrypt(*body);
    if (!plain) {
        engine::Log::tagged(engine::LogLevel::Error, tag, "The cloud's reply cannot be deciphered.");
        return std::nullopt;
    }
    const auto j = nlohmann::json::parse(*plain, nullptr, false);
    const auto st = j.is_object() ? j.find("status") : j.end();
    // Text that is not valid JSON also ends here, because the non-throwing parse returns a
    // discarded value, which is not an object.
    if (!j.is_object() || st == j.end() || !st->is_number_integer()) {
        engine::Log::tagged(engine::LogLevel::Error, tag, "The cloud's reply is not a status record.");
        return std::nullopt;
    }
    CloudReply r;
    r.status = st->get<int>();
    r.userdata = textOf(j, "userdata");
    r.data_key = textOf(j, "data_key");
    r.session_token = textOf(j, "session_token");
    return r;
}
