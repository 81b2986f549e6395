#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// A deciphered cloud reply: status 1 is success; userdata depends on the request.
struct Data_Backup_Wrapper {
    int32_t status = 0;
    std::string userdata;

    // nullopt when the reply is not this record.
    static std::optional<Data_Backup_Wrapper> FromJson(const std::string& text) {
        const auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return std::nullopt;
        Data_Backup_Wrapper w;
        if (const auto s = j.find("status"); s != j.end()) {
            if (!s->is_number_integer()) return std::nullopt;
            w.status = s->get<int32_t>();
        }
        if (const auto u = j.find("userdata"); u != j.end() && !u->is_null()) {
            if (!u->is_string()) return std::nullopt;
            w.userdata = u->get<std::string>();
        }
        return w;
    }
};
