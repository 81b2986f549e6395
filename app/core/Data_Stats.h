#pragma once
#include <array>
#include <cstdint>

// One day's study sessions over all orchards: a row of StatsDataRecord.
struct Data_Stats {
    int32_t date_id = 0;
    int32_t seed_count = 0;
    int32_t water_count = 0;
    int32_t review_count = 0;
    int32_t blue_count = 0;
    int32_t session_num = 0;
    int32_t correct_num = 0;
    int32_t incorrect_num = 0;
    int32_t unsure_num = 0;

    // Today, every counter 0.
    static Data_Stats ForToday();
    static Data_Stats FromRow(const std::array<int32_t, 9>& row);
    std::array<int32_t, 9> Row() const;

    int32_t water_review_count() const { return water_count + review_count; }
    void Add_seed_plot();
    // A session covers ten words: those not wrong or unsure count as right.
    void Add_water_plot(int32_t incorrect, int32_t unsure);
    void Add_review_plot(int32_t incorrect, int32_t unsure);
    void Add_blue_plot() { ++blue_count; }

    void Save() const;
    void ToCache() const;

    bool operator==(const Data_Stats&) const = default;
};
