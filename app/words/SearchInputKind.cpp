/*
 * Sorts search text by script: the text is decoded to code points, then tested against Unicode
 * ranges. English and Chinese need every character to pass, Japanese and Korean just one.
 */
#include "app/words/SearchInputKind.h"

#include <string>

#include "engine/locale/Utf8.h"

namespace SearchInputKind {
namespace {
bool ideograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
bool kana(char32_t c) { return c >= 0x3040 && c <= 0x30FF; }
bool hangul(char32_t c) { return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF); }

template <class F>
bool all(std::string_view text, F f) {
    const std::u32string s = engine::utf8::toUtf32(text);
    // Without this, empty text would pass every test, because the loop below would find nothing to
    // reject.
    if (s.empty()) return false;
    for (char32_t c : s)
        if (!f(c)) return false;
    return true;
}
template <class F>
bool any(std::string_view text, F f) {
    for (char32_t c : engine::utf8::toUtf32(text))
        if (f(c)) return true;
    return false;
}
}  // namespace

bool IsEnglish(std::string_view text) {
    return all(text, [](char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || engine::utf8::isWhiteSpace(c);
    });
}
bool IsChinese(std::string_view text) { return all(text, ideograph); }
bool IsJapanese(std::string_view text) { return any(text, [](char32_t c) { return kana(c) || ideograph(c); }); }
bool IsKorean(std::string_view text) { return any(text, hangul); }

Kind Classify(std::string_view text) {
    // Blank text must go first because IsEnglish accepts white space; the extra empty() is needed
    // since all() is false for empty text.
    if (all(text, [](char32_t c) { return engine::utf8::isWhiteSpace(c); }) || text.empty()) return Kind::None;
    if (IsEnglish(text)) return Kind::English;
    // Mixed text such as "ab" plus one kana fails IsEnglish but passes IsJapanese, so it is
    // Meaning.
    if (IsChinese(text) || IsJapanese(text) || IsKorean(text)) return Kind::Meaning;
    return Kind::None;
}

}  // namespace SearchInputKind
