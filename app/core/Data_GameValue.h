#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Seeds in hand and the fruit of each of the 15 orchards.
struct Data_Currency {
    int32_t seed = 50;
    std::vector<int32_t> fruit = std::vector<int32_t>(15, 0);

    // Exactly 15 fruit counts; nothing negative.
    void CheckValue();
};

// The game values kept in the preference store under "data".
struct Data_GameValue {
    Data_Currency Currency;

    int32_t IncreaseSeed(int32_t value);
    // Adds to one orchard's count; false when the id is not an orchard.
    bool IncreaseFruit(int orchard, int32_t value, int32_t& result);
    void CheckValue() { Currency.CheckValue(); }

    // {"Currency":{"seed":50,"fruit":[0,...]}}, members in declaration order.
    std::string ToJson() const;
    // nullopt when the text is not this record (bad JSON, wrong types).
    static std::optional<Data_GameValue> FromJson(const std::string& text);
};
