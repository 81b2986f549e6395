#pragma once
#include <cstdint>

// One row of EducationStatsDataRecord: a day's counters for one orchard.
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

    bool operator==(const Data_EducationStats&) const = default;
};
