/*
 * Picks an index by weight and builds random texts, using the engine's random source for the
 * draws.
 */
#include "app/studio/Scripts/Utilitys/RandomUtility.h"

int RandomUtility::RandomIndexByWeight(const std::vector<int>& weights) {
    long long total = 0;
    for (int w : weights) total += w;
    // With a total of 0 nothing is drawn: r stays 1, zero weights never lower it, and the result
    // is -1.
    int r = total > 0 ? engine::Random::range(1, static_cast<int>(total) + 1) : 1;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Weights 2, 0, 3 with r = 3 leave 1, 1, -2, so index 2 is picked; a zero weight cannot
        // win.
        r -= weights[i];
        if (r < 1) return static_cast<int>(i);
    }
    return -1;
}

std::string RandomUtility::GetRandomString(size_t length) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < length; ++i) out.push_back(kHex[engine::Random::range(0, 16)]);
    return out;
}

std::string RandomUtility::Random(std::string_view source, size_t length) {
    std::string out;
    if (source.empty()) return out;
    for (size_t i = 0; i < length; ++i)
        out.push_back(source[static_cast<size_t>(engine::Random::range(0, static_cast<int>(source.size())))]);
    return out;
}
