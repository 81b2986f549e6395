#pragma once
#include <string>

// The per-orchard choice strings ("orchardSceneBG", "orchardSceneBGM", and any
// other one-digit-per-orchard value): character o is orchard o's choice.
// Stored strings may come short (an older save) or with a stray character
// (a restore, a sync); both read as the default 0, so nothing downstream sees
// an out-of-range choice.
class SceneryDigits {
public:
    static constexpr int kOrchards = 15;

    // Orchard `orchard`'s digit, 0 when the string is too short; a character
    // that is not a digit below `limit` reads as 0 with a log line naming `what`.
    static int digitOf(const std::string& text, int orchard, int limit = 10, const char* what = "scenery");

    // `text` with orchard `orchard`'s digit set to `digit`, padded with '0' to
    // fifteen characters first. A bad orchard or digit is refused with a log
    // line and gives `text` back unchanged.
    static std::string withDigit(std::string text, int orchard, int digit);

    static bool validOrchard(int orchard) { return orchard >= 0 && orchard < kOrchards; }
};
