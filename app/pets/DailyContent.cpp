/*
 * Turns a pet's stored text into word ids and replaces it when it is out of date or unreadable.
 * Today tries the stored text first and falls back to PickAgain, and both go through Parse, so a
 * returned list is either empty or has the asked count of ids from 0 to 14999. A pick is parsed
 * before it is stored, so one that fails never reaches the record.
 */
#include "app/pets/DailyContent.h"

#include <charconv>

#include "app/core/Data_Pet.h"
#include "app/core/StoreTransaction.h"
#include "engine/core/Log.h"

namespace {
void warn(const std::string& text) {
    engine::Log::tagged(engine::LogLevel::Warning, "Pets", text);
}
}  // namespace

std::optional<std::vector<int32_t>> DailyContent::Parse(const std::string& text, size_t count) {
    std::vector<int32_t> ids;
    size_t start = 0;
    // The test includes the end so that a trailing comma is caught: for "12," start reaches 3, the
    // size, and the empty field there is refused.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const size_t len = comma - start;
        // Five digits hold every word id; more is not an id.
        if (len == 0 || len > 5) return std::nullopt;
        for (size_t i = start; i < comma; ++i)
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // At most five digits get here, so the value is at most 99999 and cannot overflow.
        int32_t v = 0;
        std::from_chars(text.data() + start, text.data() + comma, v);
        if (v > kLastWordId) return std::nullopt;
        ids.push_back(v);
        if (ids.size() > count) return std::nullopt;
        start = comma + 1;
    }
    if (ids.size() != count) return std::nullopt;
    return ids;
}

std::vector<int32_t> DailyContent::Today(Data_Pet& pet, size_t count, const std::function<std::string()>& pick) {
    if (pet.IsShowContent()) {
        if (auto ids = Parse(pet.content, count)) return *ids;
        // Only the length is logged: the text came from outside.
        warn("turtle " + std::to_string(pet.db_id) + ": today's stored content (" + std::to_string(pet.content.size()) +
             " characters) is not " + std::to_string(count) + " word id(s); choosing again");
    }
    return PickAgain(pet, count, pick);
}

std::vector<int32_t> DailyContent::PickAgain(Data_Pet& pet, size_t count, const std::function<std::string()>& pick) {
    const std::string text = pick();
    auto ids = Parse(text, count);
    if (!ids) {
        warn("turtle " + std::to_string(pet.db_id) + ": the day's pick \"" + text + "\" is not " +
             std::to_string(count) + " word id(s)");
        return {};
    }
    StoreTransaction act("turtle game content");
    pet.UpdateContent(text);
    act.commit();
    return *ids;
}
