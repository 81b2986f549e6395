#pragma once
#include <cstdint>
#include <optional>
#include <span>

class Data_Plot;

// One water timer and one fruit timer serve the whole orchard: only the
// earliest deadline and the earliest fruit time are armed.
class PlotTimerRules {
public:
    struct Due {
        int plotId;
        int64_t at;  // Unix time
    };
    // The green plot that dries first (ties: the lowest id).
    static std::optional<Due> EarliestWater(std::span<const Data_Plot> plots);
    // The plot whose fruit ripens first (ties: the lowest id).
    static std::optional<Due> EarliestFruit(std::span<const Data_Plot> plots);
    // Seconds to arm for a due time: two late, so the rules see it passed.
    static float WaitSeconds(int64_t at, int64_t now) { return static_cast<float>(at - now + 2); }
};
