#pragma once
#include <array>
#include <cstdint>

// One day's study sessions in one orchard, with a snapshot of its plots and
// the vocabulary estimate: a row of EducationStatsDataRecord.
struct Data_EducationStats {
    int32_t date_id = 0;
    int32_t orchard_id = 0;
    int32_t seed_count = 0;
    int32_t water_count = 0;
    int32_t review_count = 0;
    int32_t blue_count = 0;
    int32_t session_num = 0;
    int32_t correct_num = 0;
    int32_t incorrect_num = 0;
    int32_t unsure_num = 0;
    int32_t plot_yellow_count = 0;
    int32_t plot_green_count = 0;
    int32_t plot_brown_count = 0;
    int32_t plot_blue_count = 0;
    int32_t fruit_count = 0;
    int32_t word_amount = 0;

    static Data_EducationStats ForToday(int32_t orchard);
    static Data_EducationStats FromRow(const std::array<int32_t, 16>& row);
    std::array<int32_t, 16> Row() const;

    void Add_seed_plot();
    void Add_water_plot(int32_t incorrect, int32_t unsure);
    void Add_review_plot(int32_t incorrect, int32_t unsure);
    void Add_blue_plot() { ++blue_count; }
    // Counts the loaded orchard's plots by status; nothing before a load.
    void SnapShotPlotState();
    void SetWordAmount();

    void Save() const;
    void ToCache() const;

    bool operator==(const Data_EducationStats&) const = default;
};
