/*
 * Splits a harvest over the five flying icons: 23 becomes 4, 4, 4, 4 and 7.
 */
#include "app/orchard/FlightRules.h"

std::array<int, FlightRules::kIcons> FlightRules::HarvestPortions(int addValue) {
    const int base = (addValue / 5) * 5;
    const int remainder = addValue % 5;
    std::array<int, kIcons> portions{};
    portions.fill(base / kIcons);
    portions[kIcons - 1] += remainder;
    return portions;
}
