/*
 * Turns a count of ticked words into an orchard from 0 to 9 or a retest at a neighbouring level,
 * and supplies the test's words and texts. Level 0 places into orchards 0 to 3, level 1 into 4 to
 * 6 and level 2 into 7 to 9. Nothing is stored here, so the caller must pass the levels already
 * tested, the current one first.
 */
#include "app/learning/LevelTestRule.h"

#include <algorithm>
#include <array>

#include "app/core/Utilities.h"

namespace {
const std::array<std::array<const char*, LevelTestRule::kWords>, LevelTestRule::kLevels> kWordRows{{
    {"come", "age", "arm", "ask", "bed", "crowd", "balance", "false", "forest", "nervous", "bitter", "captain",
     "concert", "generous", "sensitive", "kneel", "moisture", "omit", "vacant", "neglect"},
    {"cherish", "conquer", "harmony", "despair", "disguise", "erupt", "mimic", "detain", "rehearse", "deceive",
     "deprive", "manipulate", "speculate", "avert", "ornament", "ambiguous", "conquest", "cynical", "dissent",
     "friction"},
    {"culinary", "pervasive", "turbulent", "transcribe", "discrete", "predicament", "eradicate", "ramification",
     "judiciary", "traction", "anomaly", "relegate", "surreal", "behemoth", "ephemeral", "microcosm", "calamity",
     "euphoria", "estranged", "pedagogy"},
}};

// A retest at `level`, or the fallback orchard when that level was tested.
LevelTestOutcome retestOr(const std::vector<int>& tested, int level, int orchard) {
    // The search is what ends the chain of retests: {1} with 19 ticks asks level 2, then {2, 1}
    // with one tick finds level 1 already tested and settles on orchard 7.
    if (std::find(tested.begin(), tested.end(), level) != tested.end()) return {false, 0, orchard};
    return {true, level, 0};
}
LevelTestOutcome place(int orchard) { return {false, 0, orchard}; }
}  // namespace

std::string LevelTestRule::Word(int level, int index) {
    if (level < 0 || level >= kLevels || index < 0 || index >= kWords) return {};
    return kWordRows[level][index];
}

LevelTestOutcome LevelTestRule::Decide(const std::vector<int>& tested, int known) {
    // An empty list becomes level -1, which falls to the default case and orchard 0.
    const int level = tested.empty() ? -1 : tested.front();
    const int n = std::clamp(known, 0, kWords);
    switch (level) {
        case 0:
            if (n <= 4) return place(0);
            if (n <= 9) return place(1);
            if (n <= 14) return place(2);
            if (n <= 18) return place(3);
            return retestOr(tested, 1, 3);
        case 1:
            if (n <= 1) return retestOr(tested, 0, 4);
            if (n <= 6) return place(4);
            if (n <= 13) return place(5);
            if (n <= 18) return place(6);
            return retestOr(tested, 2, 6);
        case 2:
            if (n <= 1) return retestOr(tested, 1, 7);
            if (n <= 6) return place(7);
            if (n <= 13) return place(8);
            // No level lies above this one, so 14 to 20 ticks place directly.
            return place(9);
        default:
            return place(0);
    }
}

std::string LevelTestRule::LevelTerm(int level) {
    switch (level) {
        case 0: return "Intro/Beginner";
        case 1: return "Intro/Intermediate";
        case 2: return "Intro/Advanced";
        default: return {};
    }
}

std::string LevelTestRule::RangeText(int orchard) {
    // Widened before the multiplication so it cannot overflow an int; orchard 3 gives 3001 and
    // 4000.
    const int64_t k = orchard;
    return " " + Utilities::FormatQuantity(k * 1000 + 1) + "-" + Utilities::FormatQuantity(k * 1000 + 1000) + " ";
}
