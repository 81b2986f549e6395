#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Text is UTF-8 everywhere in the program. These helpers work on code points,
// so that a character class or a case-insensitive match never splits one.
// Malformed bytes decode as U+FFFD, one byte at a time.

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at `pos`; moves `pos` past it. `pos` must be < size.
char32_t next(std::string_view text, size_t& pos);
void append(std::string& out, char32_t cp);

std::u32string toUtf32(std::string_view text);
std::string toUtf8(std::u32string_view text);
// Number of code points.
size_t length(std::string_view text);

// Calls f(cp) for each code point in order.
template <class F>
void forEach(std::string_view text, F&& f) {
    size_t pos = 0;
    while (pos < text.size()) f(next(text, pos));
}

// Simple (one to one) case folding: upper and title case to lower case for
// ASCII, Latin-1, Latin Extended-A/B and Additional, Greek, Cyrillic and the
// full-width Latin letters. Other scripts have no case and pass unchanged.
char32_t fold(char32_t cp);
std::u32string fold(std::u32string_view text);
std::u32string foldedUtf32(std::string_view text);
// The folded text, still UTF-8; byte search in it is safe, as a UTF-8 needle
// can only match at a character boundary.
std::string foldedUtf8(std::string_view text);

// Case-insensitive comparisons on folded code points.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool startsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool containsIgnoreCase(std::string_view text, std::string_view needle);

// Character classes.
bool isAsciiLetter(char32_t cp);
bool isCjk(char32_t cp);     // CJK ideographs (unified, extensions, compatibility)
bool isKana(char32_t cp);    // hiragana, katakana and their extensions, half-width katakana
bool isHangul(char32_t cp);  // syllables and jamo
bool isWhiteSpace(char32_t cp);  // the Unicode White_Space property

// Without leading and trailing Unicode white space.
std::string trim(std::string_view text);

}  // namespace engine::utf8
