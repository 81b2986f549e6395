#pragma once
#include <array>
#include <string>
#include <vector>

// What the orchard map shows of each orchard, apart from the stored counts:
// the list order, the stage and level tags, the word range and the sample
// words with their two-column split.
class OrchardMapRules {
public:
    static constexpr int kOrchards = 15;
    static constexpr int kPlotsPerOrchard = 100;
    // The orchard of each list entry: the ten levels, slang and idioms, then
    // the three exam-preparation orchards.
    static constexpr std::array<int, kOrchards> kListOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 10, 11, 12};

    static bool valid(int orchard) { return orchard >= 0 && orchard < kOrchards; }
    // The school-stage tag's term ("" hides the tag) and the level tag, shown as it is.
    static std::string stageTerm(int orchard);
    static std::string levelTag(int orchard);
    // "1–1,000 words" for the level orchards; "1,000" and the kind for the others.
    static std::string wordRange(int orchard);
    // The map's own name of an orchard (the exam orchards by the kind of test).
    static std::string title(int orchard);
    // The orchard's sample words, in order (idioms have seven).
    static std::vector<std::string> sampleWords(int orchard);

    struct Columns {
        std::string left, right;
    };
    // Read across in pairs: even words left, odd right, one a line; phrases
    // too long to pair go down the right column alone.
    static Columns sampleColumns(int orchard);

    // The three overlapping bars' x scales for {evergreen, green, dry} counts.
    static std::array<float, 3> barScales(const std::array<int, 3>& counts);
};
