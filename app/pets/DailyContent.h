#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Data_Pet;

// The day's words of a turtle's game, kept on its record: reused all day,
// chosen anew at the first opening after local midnight. The stored text also
// arrives by restore and sync, so it is only ever read as word ids that
// parse and lie in the content's range; anything else is dropped and chosen
// again.
class DailyContent {
public:
    static constexpr int32_t kLastWordId = 14999;

    // The ids of `text` when it is exactly `count` word ids joined by commas
    // (digits only, no sign or space); nullopt otherwise.
    static std::optional<std::vector<int32_t>> Parse(const std::string& text, size_t count);

    // Today's `count` ids of `pet`: the stored ones while their stamp is
    // today's and they parse; otherwise `pick()` is stored as the new content
    // (with today's stamp) and returned. Empty when even the pick does not
    // parse (logged).
    static std::vector<int32_t> Today(Data_Pet& pet, size_t count, const std::function<std::string()>& pick);

    // Stores a new pick for today whatever was kept (the stored words could
    // not make a question).
    static std::vector<int32_t> PickAgain(Data_Pet& pet, size_t count, const std::function<std::string()>& pick);
};
