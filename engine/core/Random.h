#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's random source. Seeded from the device at start; tests seed it
// to replay a sequence.
class Random {
public:
    static void seed(uint64_t s);
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Decimal number in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    // Decimal number in [0, 1].
    static float value();
    static std::mt19937_64& generator();
};

}  // namespace engine
