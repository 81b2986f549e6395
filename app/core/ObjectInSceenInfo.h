#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ExtensionMethods.h"
#include "engine/core/DateTime.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

// Shared operations of every subsystem: tween timers, shuffles and random
// picks for the quizzes and games, clamped reads of stored setting texts, two
// small feedback animations, nested layout refresh, and the shared orchard and
// turtle texts. Main thread only.
class ObjectInSceenInfo {
public:
    // Interface size in layout units; the canvas controller replaces both with
    // the measured values at start. Windows slide in and out by ScreenWidth.
    static inline float ScreenHeight = 2208;
    static inline float ScreenWidth = 1242;
    // Where stored-date readers start before they parse a date text.
    static inline const engine::DateTime StartingDateTime{2000, 1, 1, 0, 0, 0};
    // Expansions of the slang abbreviations among the slang words (ids
    // 13000-13999); the slang game leaves these ids out of its questions.
    static const std::map<int32_t, std::string> StandsForDict;
    // The expansion of the word `wordId`, "" when it has none.
    static std::string StandsFor(int32_t wordId) {
        const auto it = StandsForDict.find(wordId);
        return it == StandsForDict.end() ? std::string() : it->second;
    }

    // Screen classes of the canvas controller.
    static constexpr int32_t iPad = 1;
    static constexpr int32_t iPhoneTall = 2;
    static constexpr int32_t iPhoneSmall = 3;
    static constexpr int32_t iPhoneX = 5;

    // ---- tween timers
    // An empty tween of `delay` seconds with the default settings. Hang
    // onComplete on it for a one-shot delay, or setLoops(-1) and
    // onStepComplete for a repeating tick; keep it to stop it. A delay of 0 (or
    // less) fires on the next frame, never inside this call.
    static engine::Tween getTweener(float delay);
    // Stops the timer without completing it: its callbacks do not run. An
    // empty or finished handle is fine.
    static void KillTweener(engine::Tween tween);

    // ---- shuffles and random values (engine::Random; [a, b) includes a, excludes b)
    // For every index i in order, swaps with an index drawn from the whole array
    // (any random-access range: vector, array, span).
    template <class Range>
    static void ShuffleArray(Range& array) {
        ExtensionMethods::Shuffle(array);
    }
    // Shuffles; when the old last element then comes first, it swaps places
    // with the middle one (index n / 2).
    static void ShuffleArrayAndCheck(std::vector<int32_t>& array);
    // start, start + 1, ..., start + count - 1, shuffled.
    static std::vector<int32_t> ShuffleRangeArray(int32_t start, int32_t count);
    // The first `length` elements (all of them when there are fewer).
    static std::vector<int32_t> SliceMe(const std::vector<int32_t>& source, int32_t length);
    // `num` distinct values from min to max inclusive, in the order drawn; at
    // most as many as the range holds.
    static std::vector<int32_t> RandomValuesFromMinMax(int32_t num, int32_t min, int32_t max);
    // The first value 70% of the time (always when it is the only one),
    // otherwise one of the others with equal chance; "" for none.
    static std::string GetRandomValue(const std::vector<std::string>& values);
    static bool RandomBoolean();

    // ---- value checks of stored setting texts (white space around the number is allowed)
    // A whole number, or `fallback` when the text is not one.
    static int32_t CheckValue(std::string_view val, int32_t fallback);
    // A whole number (min when the text is not one), clamped to [min, max].
    static int32_t CheckValue(std::string_view val, int32_t min, int32_t max);
    // A decimal number with "." as the point (min when the text is not a
    // finite number), clamped to [min, max].
    static float CheckValue(std::string_view val, float min, float max);
    // |f - i| <= 0.01.
    static bool IsNearest(float f, int32_t i);

    // ---- feedback animations and layout
    // Stops the node's tweens, sets its scale to 1 and pulses it: scale to
    // (1.1, 1.1, 0), (0.95, 0.95, 0) and back to (1, 1, 1), 0.1 s each.
    static void NotifyTransEffect(engine::Node* trans);
    // After 0.1 s, shakes the node's local x through 40, -45, 30, -30, 20, -20
    // and 0, 0.06 s each: a wrong answer. Earlier tweens keep running.
    static void ActivityWrongButtonEffect(engine::Node* trans);
    // Lays out nested layouts depth first, children before their parent, for
    // texts whose sizes feed each other. A missing or inactive node is left
    // alone, and so are its children.
    static void RefreshContentFitter(engine::Node* rect);
    // Lays out one node: its layout group horizontally then vertically, and its
    // content-size fitter. Layout groups come with the UI module, which
    // installs this; until then nothing is laid out.
    static inline std::function<void(engine::Node*)> LayoutRefresher;

    // ---- shared texts in the current interface language
    // The term "ObjectInScene/" + key (keys are Traditional Chinese words).
    static std::string GetLanguage(std::string_view key);
    // The orchard's name: the exam names for 10-12 (with_english appends the
    // English name when the translation differs), slang 13, idiom 14, else
    // "Common/Orchard" and the orchard's number (id + 1), after a space when
    // withSpace is set.
    static std::string GetOrchardText(int32_t orchard_id, bool with_english, bool withSpace);
    // The turtle's name for ids 0-11, "" for others.
    static std::string GetTurtleText(int32_t pet_id);
    // The turtle's description for ids 0-11, "" for others.
    static std::string GetTurtleInfoText(int32_t pet_id);
    static std::string GetLoginInfoText();
};
