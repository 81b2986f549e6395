/*
 * Keeps the seed and fruit counts within 0..kMax and turns them to and from JSON. Both increase
 * methods use the same clamping sum. FromJson accepts any 32-bit integers and any number of fruit
 * entries, so a loaded record is sure to meet the range and the 15 entries only after CheckValue.
 */
#include "app/core/Data_GameValue.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

int32_t Data_Currency::Add(int32_t current, int64_t change) {
    // Summed in 64 bits, so two int32 values cannot wrap before the clamp: 999,999,990 + 20 gives
    // 1,000,000,000, and 5 - 8 gives 0.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{current} + change, 0, kMax));
}

void Data_Currency::CheckValue() {
    fruit.resize(15, 0);
    seed = Add(seed, 0);
    // Adding 0 changes nothing but the range.
    for (auto& f : fruit) f = Add(f, 0);
}

int32_t Data_GameValue::IncreaseSeed(int32_t value) {
    Currency.seed = Data_Currency::Add(Currency.seed, value);
    return Currency.seed;
}

bool Data_GameValue::IncreaseFruit(int orchard, int32_t value, int32_t& result) {
    if (orchard < 0 || static_cast<size_t>(orchard) >= Currency.fruit.size()) return false;
    auto& count = Currency.fruit[static_cast<size_t>(orchard)];
    count = Data_Currency::Add(count, value);
    result = Currency.fruit[static_cast<size_t>(orchard)];
    return true;
}

std::string Data_GameValue::ToJson() const {
    nlohmann::ordered_json currency;
    currency["seed"] = Currency.seed;
    currency["fruit"] = Currency.fruit;
    nlohmann::ordered_json j;
    j["Currency"] = std::move(currency);
    return j.dump();
}

std::optional<Data_GameValue> Data_GameValue::FromJson(const std::string& text) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Data_GameValue v;
    const auto c = j.find("Currency");
    // A record without Currency is valid and keeps the defaults, 50 seeds and 15 zeros.
    if (c == j.end()) return v;
    if (!c->is_object()) return std::nullopt;
    auto isInt32 = [](const nlohmann::json& n) {
        return n.is_number_integer() && n.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
               n.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    };
    if (const auto s = c->find("seed"); s != c->end()) {
        if (!isInt32(*s)) return std::nullopt;
        v.Currency.seed = s->get<int32_t>();
    }
    if (const auto f = c->find("fruit"); f != c->end()) {
        if (!f->is_array()) return std::nullopt;
        // Drops the 15 default zeros, which would otherwise stay in front of the parsed counts.
        v.Currency.fruit.clear();
        for (const auto& n : *f) {
            if (!isInt32(n)) return std::nullopt;
            v.Currency.fruit.push_back(n.get<int32_t>());
        }
    }
    return v;
}
