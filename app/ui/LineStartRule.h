#pragma once
#include <functional>

// Closing punctuation that must not begin a line in Chinese, Japanese and
// Korean text. Handed to a label's layout, which then carries the character
// before the mark over to the next line with it.
struct LineStartRule {
    static bool isProhibited(char32_t c);
    static std::function<bool(char32_t)> rule() { return &LineStartRule::isProhibited; }
};
