#pragma once
#include <array>

// Timing and counting of the counters' flights. Icons fly a distance in
// screen pixels at a fixed speed; the number counts up as each lands.
class FlightRules {
public:
    static constexpr int kIcons = 5;
    static constexpr float kIconStagger = 0.15f;

    // A reward flying to the fruit counter (check-in, treasure, rewards).
    static float RewardFlightSeconds(float distancePx) { return distancePx / 1500.0f; }
    static float RewardFlightLength(float distancePx) { return RewardFlightSeconds(distancePx) + 0.75f; }
    // The number each landing icon of a reward flight adds to the shown count.
    static int RewardPortion(int addValue) { return addValue / kIcons; }

    // Seed icons flying from the seed counter to a sown plot.
    static float SeedFlightSeconds(float distancePx) { return distancePx / 800.0f; }
    static float SeedFlightLength(float distancePx) { return SeedFlightSeconds(distancePx) + 0.5f; }

    // One harvested plot's fruit flying to the counter.
    static float HarvestFlightSeconds(float distancePx) { return distancePx / 1500.0f; }
    static float HarvestFlightLength(float distancePx) {
        return HarvestFlightSeconds(distancePx) + (kIcons - 1) * kIconStagger + 0.5f;
    }
    // What each of the five icons adds: equal shares of the multiple of five,
    // the remainder on the last, so the icons add up to the harvest exactly.
    static std::array<int, kIcons> HarvestPortions(int addValue);
};
