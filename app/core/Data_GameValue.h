#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Seeds in hand and the fruit of each of the 15 orchards.
struct Data_Currency {
    // Largest count of seeds or of one orchard's fruit: sums stop there
    // instead of wrapping around.
    static constexpr int32_t kMax = 1'000'000'000;
    // `current` + `change`, kept within 0..kMax.
    static int32_t Add(int32_t current, int64_t change);

    int32_t seed = 50;
    std::vector<int32_t> fruit = std::vector<int32_t>(15, 0);

    // Exactly 15 fruit counts; every count within 0..kMax.
    void CheckValue();
};

// The game values, stored as this JSON in the user database's GameValue table.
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
