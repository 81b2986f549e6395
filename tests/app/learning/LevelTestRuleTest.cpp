/*
 * Checks how a level test turns the levels tested so far and the count of known words into either
 * an orchard or a retest at another level. A table covers single decisions at their band edges,
 * and walk chains decisions into a whole pass, feeding each retest level back in. The order of the
 * tested list matters: the level just taken stands first and earlier ones follow. The remaining
 * tests cover the word lists and the range and level texts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/learning/LevelTestRule.h"

namespace {

struct Case {
    std::vector<int> tested;  // current level first
    int known;
    LevelTestOutcome want;
};

// Fields run retest flag, level, orchard: a placement leaves the level at 0, a retest leaves the
// orchard at 0.
LevelTestOutcome orchard(int k) { return {false, 0, k}; }
LevelTestOutcome retest(int level) { return {true, level, 0}; }

TEST(LevelTestRule, CountOfKnownWordsPlacesOrRetests) {
    const std::vector<Case> cases = {
        // Beginner: its four bands, then a retest one level up.
        {{0}, 0, orchard(0)},   {{0}, 4, orchard(0)},   {{0}, 5, orchard(1)},  {{0}, 9, orchard(1)},
        {{0}, 10, orchard(2)},  {{0}, 14, orchard(2)},  {{0}, 15, orchard(3)}, {{0}, 18, orchard(3)},
        {{0}, 19, retest(1)},   {{0}, 20, retest(1)},
        // Intermediate: a retest at either end.
        {{1}, 0, retest(0)},    {{1}, 1, retest(0)},    {{1}, 2, orchard(4)},  {{1}, 6, orchard(4)},
        {{1}, 7, orchard(5)},   {{1}, 13, orchard(5)},  {{1}, 14, orchard(6)}, {{1}, 18, orchard(6)},
        {{1}, 19, retest(2)},   {{1}, 20, retest(2)},
        // Advanced: a retest down only; 14 and up is the highest orchard.
        {{2}, 0, retest(1)},    {{2}, 1, retest(1)},    {{2}, 2, orchard(7)},  {{2}, 6, orchard(7)},
        {{2}, 7, orchard(8)},   {{2}, 13, orchard(8)},  {{2}, 14, orchard(9)}, {{2}, 20, orchard(9)},
        // Retests never return to a level already tested.
        {{1, 0}, 0, orchard(4)},   {{1, 0}, 1, orchard(4)}, {{1, 0}, 5, orchard(4)}, {{1, 0}, 19, retest(2)},
        {{2, 1, 0}, 1, orchard(7)}, {{1, 2}, 1, retest(0)}, {{0, 1, 2}, 20, orchard(3)},
        {{1, 2}, 20, orchard(6)},  {{0, 1}, 19, orchard(3)}, {{1, 0, 2}, 1, orchard(4)},
        // A broken state places in the first orchard.
        {{}, 10, orchard(0)},      {{7}, 10, orchard(0)},   {{-1}, 3, orchard(0)},
    };
    for (const Case& c : cases) {
        std::string tested;
        for (int l : c.tested) tested += std::to_string(l) + " ";
        EXPECT_EQ(LevelTestRule::Decide(c.tested, c.known), c.want) << "tested [" << tested << "] known " << c.known;
    }
}

// Walks a whole pass as the word-test page does: each retest puts its level first.
int walk(int start, const std::vector<int>& knownPerTest, int* tests = nullptr) {
    std::vector<int> tested{start};
    for (int known : knownPerTest) {
        const LevelTestOutcome o = LevelTestRule::Decide(tested, known);
        if (!o.retest) {
            // The list holds the start level plus one entry per retest, so its size is the number
            // of tests taken.
            if (tests) *tests = int(tested.size());
            return o.orchard;
        }
        tested.insert(tested.begin(), o.level);
    }
    // Reached when the counts run out while the last decision is still a retest; -1 fails the 0 to
    // 9 checks below.
    return -1;
}

TEST(LevelTestRule, WholePassesEndWithinThreeTests) {
    int tests = 0;
    EXPECT_EQ(walk(0, {19, 1}, &tests), 4);
    EXPECT_EQ(tests, 2);
    EXPECT_EQ(walk(0, {19, 5}), 4);
    // Level 0 with 20 goes to level 1, 19 there goes to level 2, and 20 at the top places in
    // orchard 9.
    EXPECT_EQ(walk(0, {20, 19, 20}, &tests), 9);
    EXPECT_EQ(tests, 3);
    // The way down: 1 known at level 2, then at level 1, leads to level 0, where 20 would mean
    // going up. Level 1 is already tested, so the pass ends in orchard 3.
    EXPECT_EQ(walk(2, {1, 1, 20}, &tests), 3);
    EXPECT_EQ(tests, 3);
    // Any answers end in a level orchard, never in 10 or above.
    for (int a = 0; a <= 20; ++a)
        for (int b = 0; b <= 20; b += 19)
            for (int start = 0; start < 3; ++start) {
                const int k = walk(start, {a, b, a});
                EXPECT_GE(k, 0);
                EXPECT_LE(k, 9);
            }
}

TEST(LevelTestRule, WordsAreSixtyDistinctAndOutOfRangeIsEmpty) {
    std::set<std::string> all;
    for (int l = 0; l < LevelTestRule::kLevels; ++l)
        for (int i = 0; i < LevelTestRule::kWords; ++i) all.insert(LevelTestRule::Word(l, i));
    // The set drops repeats, so a word shared by two levels would lower this count.
    EXPECT_EQ(all.size(), 60u);
    EXPECT_EQ(LevelTestRule::Word(0, 0), "come");
    EXPECT_EQ(LevelTestRule::Word(1, 19), "friction");
    EXPECT_EQ(LevelTestRule::Word(2, 10), "anomaly");
    EXPECT_EQ(LevelTestRule::Word(3, 0), "");
    EXPECT_EQ(LevelTestRule::Word(0, 20), "");
}

TEST(LevelTestRule, RangeTextAndLevelTerms) {
    // Index k spans k * 1000 + 1 to (k + 1) * 1000, and the blanks at both ends belong to the
    // text.
    EXPECT_EQ(LevelTestRule::RangeText(0), " 1-1,000 ");
    EXPECT_EQ(LevelTestRule::RangeText(4), " 4,001-5,000 ");
    EXPECT_EQ(LevelTestRule::RangeText(9), " 9,001-10,000 ");
    EXPECT_EQ(LevelTestRule::LevelTerm(0), "Intro/Beginner");
    EXPECT_EQ(LevelTestRule::LevelTerm(2), "Intro/Advanced");
    EXPECT_EQ(LevelTestRule::LevelTerm(3), "");
}

}  // namespace
