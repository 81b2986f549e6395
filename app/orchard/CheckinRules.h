#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct Data_Stats;

// The daily check-in: a cycle of seven day slots over the streak of study
// days, 10 fruit on days 1 to 6 and a treasure of six boxes on day 7.
class CheckinRules {
public:
    static constexpr int kDayFruit = 10;
    static constexpr std::array<int, 6> kTreasure = {250, 300, 350, 400, 450, 500};

    enum class Marker { Today, TodayLight, Yesterday };
    struct Slots {
        int streak = 1;
        bool today = false;       // today has a finished session
        int readyIndex = 0;       // the current slot 0..6
        std::array<int, 7> dayNumbers{};
        std::array<bool, 7> ticked{};
        Marker marker = Marker::Yesterday;
        bool treasure = false;    // day 7: the Get button leads to the treasure
    };
    // A streak read as 0 (a clock change) counts as 1, so no treasure is
    // offered by it.
    static Slots Compute(bool today, int streak);

    // Fruit sown and fruit watered or reviewed over the newest rows.
    static std::pair<int64_t, int64_t> Summary(std::span<const std::pair<int, Data_Stats>> rows);

    // The six amounts, shuffled over the boxes.
    static std::array<int, 6> ShuffledTreasure();
};
