#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

// Weighted picks, shuffles and random texts on the engine's random source.
class RandomUtility {
public:
    // r in [1, total], then the first index whose running weight reaches it; -1 when none.
    static int RandomIndexByWeight(const std::vector<int>& weights);
    // Picks without repetition: each pick sets its weight in the caller's list to 0.
    template <class T>
    static std::vector<T> RandomItemByWeight(std::vector<std::pair<T, int>>& items, int pickAmount = 1) {
        std::vector<T> out;
        for (int n = 0; n < pickAmount; ++n) {
            std::vector<int> weights;
            for (auto& [item, w] : items) weights.push_back(w);
            const int i = RandomIndexByWeight(weights);
            if (i < 0) continue;
            out.push_back(items[static_cast<size_t>(i)].first);
            items[static_cast<size_t>(i)].second = 0;
        }
        return out;
    }
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& source) {
        for (size_t n = source.size(); n-- > 1;) {
            const size_t k = static_cast<size_t>(engine::Random::range(0, static_cast<int>(n) + 1));
            std::swap(source[n], source[k]);
        }
        return source;
    }
    // The same seed always gives the same order; a seed shorter than the
    // list is refused with std::invalid_argument.
    template <class T>
    static std::vector<T>& ShuffleWithSeed(std::vector<T>& source, std::u16string_view seed) {
        if (seed.size() < source.size()) throw std::invalid_argument("Seed length must more then source length");
        for (size_t i = 0; i < source.size(); ++i) std::swap(source[i], source[seed[i] % source.size()]);
        return source;
    }
    // `length` lower-case hexadecimal digits.
    static std::string GetRandomString(size_t length);
    // `length` characters drawn from `source`.
    static std::string Random(std::string_view source, size_t length = 8);
};
