/*
 * Keeps the last backup code and its date as JSON in the preference store. GetData loads the
 * record and lets CheckData clear an expired code, but only in the returned object: the stored
 * text stays until the next Save.
 */
#include "app/core/Data_Others.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/core/StoreClock.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace {

// Whole days, so the time of day plays no part in the expiry.
int64_t dayNumber(const engine::DateTime& d) { return d.date().toEpochSeconds() / 86400; }

}  // namespace

std::string Data_Others::ToJson() const {
    nlohmann::ordered_json j;
    j["backup_password"] = backup_password;
    j["backup_date"] = backup_date;
    return j.dump();
}

bool Data_Others::FromJson(const std::string& text, Data_Others& out) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    Data_Others o;
    for (auto [name, field] : {std::pair{"backup_password", &o.backup_password}, std::pair{"backup_date", &o.backup_date}}) {
        const auto it = j.find(name);
        // Missing or null members stay empty; any other non-text value fails the record.
        if (it == j.end() || it->is_null()) continue;
        if (!it->is_string()) return false;
        *field = it->get<std::string>();
    }
    out = std::move(o);
    return true;
}

Data_Others Data_Others::GetData() {
    Data_Others o;
    const std::string text = engine::Preferences::getString(DATA_KEY);
    if (!text.empty() && !FromJson(text, o)) {
        engine::Log::tagged(engine::LogLevel::Warning, "Others", "Stored backup-code record is unreadable; ignored.");
        o = Data_Others{};
    }
    o.CheckData();
    return o;
}

void Data_Others::CheckData() {
    int m = 0, d = 0, y = 0;
    char tail = 0;
    // An empty or unreadable date stays in year 1 and so counts as expired.
    engine::DateTime date{1, 1, 1, 0, 0, 0};
    // The extra %c catches trailing text: "3/5/2024" fills three fields and passes, "3/5/2024x"
    // fills four and is refused.
    if (std::sscanf(backup_date.c_str(), "%d/%d/%d%c", &m, &d, &y, &tail) == 3) {
        const engine::DateTime parsed{y, m, d, 0, 0, 0};
        if (parsed.valid()) date = parsed;
    }
    // A code from 1 March survives through 31 March, day 30, and is cleared on 1 April.
    if (dayNumber(StoreClock::localNow()) > dayNumber(date) + kKeepDays) {
        backup_password.clear();
        backup_date.clear();
    }
}

void Data_Others::SetBackupPassword(const std::string& code) {
    const engine::DateTime today = StoreClock::localNow();
    backup_password = code;
    // Month first and without padding, the order CheckData scans.
    backup_date = std::to_string(today.month) + "/" + std::to_string(today.day) + "/" + std::to_string(today.year);
    Save();
}

void Data_Others::Save() const {
    engine::Preferences::setString(DATA_KEY, ToJson());
    engine::Preferences::save();
}
