/*
 * Draws all random numbers from one shared generator, created on first use, so each draw advances
 * the sequence for later callers. Repeating a run needs the same seed and the same order of calls.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

void Random::seed(uint64_t s) { generator().seed(s); }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(generator());
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reach both ends of [0, 1].
    const uint64_t bits = generator()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

}  // namespace engine
