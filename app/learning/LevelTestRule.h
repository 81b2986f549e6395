#pragma once
#include <string>
#include <vector>

// What the count of known words of a level test means: a level orchard, or a
// retest one level up or down while that level has not been tested yet. The
// level test of the help pages and the first-run placement share it.
struct LevelTestOutcome {
    bool retest = false;
    int level = 0;    // the retest's level
    int orchard = 0;  // the placement, when no retest
    bool operator==(const LevelTestOutcome&) const = default;
};

class LevelTestRule {
public:
    static constexpr int kLevels = 3;
    static constexpr int kWords = 20;

    // The word of toggle `index` in a test at `level`; "" out of range.
    static std::string Word(int level, int index);
    // `tested`: the levels tested in this pass, the current one first.
    static LevelTestOutcome Decide(const std::vector<int>& tested, int known);
    // "Intro/Beginner", "Intro/Intermediate", "Intro/Advanced"; "" for any other level.
    static std::string LevelTerm(int level);
    // " 1-1,000 " for orchard 0 .. " 9,001-10,000 " for orchard 9.
    static std::string RangeText(int orchard);
};
