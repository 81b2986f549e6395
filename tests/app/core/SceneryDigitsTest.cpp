/*
 * Checks a string that holds one digit per orchard at the orchard's index: withDigit returns a
 * changed copy, padded with zeros to fifteen characters, and digitOf reads one position. Bad
 * arguments and bad stored characters must give a harmless result, with log lines checked through
 * a capture.
 */
#include "app/core/SceneryDigits.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(SceneryDigitsTest, EachOrchardsDigitIsSetAloneAndReadBack) {
    // The digit 7 does not occur here, so the replaced position stands out from its neighbours.
    const std::string base = "012301230123012";
    for (int o = 0; o < SceneryDigits::kOrchards; ++o) {
        const std::string changed = SceneryDigits::withDigit(base, o, 7);
        ASSERT_EQ(changed.size(), 15u);
        for (int other = 0; other < SceneryDigits::kOrchards; ++other) {
            if (other == o) EXPECT_EQ(SceneryDigits::digitOf(changed, other), 7) << o;
            else EXPECT_EQ(changed[other], base[other]) << "orchard " << o << " changed " << other;
        }
    }
}

TEST(SceneryDigitsTest, ShortStringsArePaddedAndReadAsZero) {
    EXPECT_EQ(SceneryDigits::withDigit("", 14, 3), "000000000000003");
    // "21" is filled up with zeros to fifteen characters and then index 4 becomes 1.
    EXPECT_EQ(SceneryDigits::withDigit("21", 4, 1), "210010000000000");
    EXPECT_EQ(SceneryDigits::digitOf("21", 1), 1);
    EXPECT_EQ(SceneryDigits::digitOf("21", 9), 0);
    // A string already longer than fifteen keeps its tail.
    EXPECT_EQ(SceneryDigits::withDigit("0000000000000009", 0, 2), "2000000000000009");
}

TEST(SceneryDigitsTest, BadIndexOrDigitIsRefusedAndLogged) {
    struct Case {
        int orchard, digit;
    };
    // Orchards run from 0 to 14 and digits from 0 to 9. A refused call returns its input as it
    // was, so "123" is not even padded.
    for (const Case c : {Case{-1, 1}, Case{15, 1}, Case{99, 0}, Case{3, -1}, Case{3, 10}}) {
        // A new capture for each case keeps one case's log line from satisfying the next.
        engine::Log::Capture log;
        EXPECT_EQ(SceneryDigits::withDigit("123", c.orchard, c.digit), "123") << c.orchard << "/" << c.digit;
        EXPECT_TRUE(log.contains("refused")) << c.orchard << "/" << c.digit;
    }
    EXPECT_EQ(SceneryDigits::digitOf("123", -1), 0);
}

TEST(SceneryDigitsTest, BadStoredCharacterReadsAsZeroWithALogLine) {
    struct Case {
        const char* text;
        int orchard, limit, expected;
        bool logged;
    };
    // The limit is exclusive: with 4, a stored 3 is accepted, but a 9 reads as 0 and is logged.
    const Case cases[] = {
        {"3x0000000000000", 1, 10, 0, true},   // not a digit
        {"390000000000000", 1, 4, 0, true},    // a digit past the sceneries
        {"390000000000000", 0, 4, 3, false},   // the last scenery
        {"39 000000000000", 2, 10, 0, true},   // a space
        {"000000000000009", 14, 10, 9, false}, // the last orchard
    };
    for (const Case& c : cases) {
        engine::Log::Capture log;
        EXPECT_EQ(SceneryDigits::digitOf(c.text, c.orchard, c.limit), c.expected) << c.text << " @" << c.orchard;
        EXPECT_EQ(log.contains("using 0"), c.logged) << c.text << " @" << c.orchard;
    }
}

}  // namespace
