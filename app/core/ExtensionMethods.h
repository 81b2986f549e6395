#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"

namespace engine {
class Node;
}

// Small shared operations every subsystem calls: one-coordinate transform
// setters, day ids, the remaining-time text, the e-mail form check and array
// helpers. No state. The setters of interface rects, alphas and event
// triggers live with the UI widgets.
class ExtensionMethods {
public:
    // Each changes one coordinate and keeps the others. A null node is ignored.
    static void SetPositionX(engine::Node* t, float x);  // world position
    static void SetPositionY(engine::Node* t, float y);  // world position
    static void SetLocalPositionX(engine::Node* t, float x);
    static void SetLocalPositionY(engine::Node* t, float y);
    static void SetLocalPositionZ(engine::Node* t, float z);
    static void SetLocalScaleX(engine::Node* t, float x);
    static void SetLocalScaleY(engine::Node* t, float y);

    // year * 10000 + month * 100 + day; the time of day is ignored.
    static int32_t ToDateId(const engine::DateTime& date);
    // The day of an id made by ToDateId, at 00:00. An id that names no day
    // is logged and gives 0001-01-01.
    static engine::DateTime FromDateId(int32_t dateId);

    // The remaining time in its two largest units, e.g. "02天05時", each
    // number of at least two digits; unit words are the terms
    // "ObjectInScene/天", "/時", "/分" and "/秒". A negative span reads as 0.
    static std::string ToTimeString(int64_t seconds);

    // Holds an "@" whose first occurrence is neither the first nor the last
    // character. Nothing else is checked.
    static bool IsEmailFormat(std::string_view str);

    template <class Range, class T>
    static bool ContainsValue(const Range& array, const T& value) {
        return std::find(std::begin(array), std::end(array), value) != std::end(array);
    }

    // Rotates left by one: the first element becomes the last.
    template <class Range>
    static void MoveFirstToLast(Range& array) {
        auto first = std::begin(array);
        if (first == std::end(array)) return;
        std::rotate(first, std::next(first), std::end(array));
    }

    // For every index i in order, swaps it with an index drawn from the whole
    // sequence (the engine's random source), not from i onwards: the order a
    // seeded run replays depends on exactly this walk.
    template <class Range>
    static void Shuffle(Range& list) {
        const auto n = static_cast<int>(std::size(list));
        auto first = std::begin(list);
        for (int i = 0; i < n; ++i) {
            const int j = engine::Random::range(0, n);
            using std::swap;
            swap(first[i], first[j]);
        }
    }
};
