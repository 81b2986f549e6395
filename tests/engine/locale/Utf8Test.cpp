/*
 * Checks the UTF-8 helpers against small tables: conversion to and from UTF-32, case folding and
 * the comparisons that ignore case, script classes, and trimming. The samples mix scripts and
 * character widths, so counting bytes or folding only ASCII would fail.
 */
#include "engine/locale/Utf8.h"

#include <gtest/gtest.h>

namespace {

namespace utf8 = engine::utf8;

TEST(Utf8, DecodesAndEncodesCodePoints) {
    const std::string text = "aé中🐢";
    EXPECT_EQ(utf8::toUtf32(text), (std::u32string{U'a', U'é', U'中', U'🐢'}));
    EXPECT_EQ(utf8::toUtf8(utf8::toUtf32(text)), text);
    // Code points, not bytes: the text takes 1 + 2 + 3 + 4 = 10 bytes.
    EXPECT_EQ(utf8::length(text), 4u);
    // Malformed bytes become one replacement each and never swallow the next character.
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // The literal "\xFF" "a" is split because a hex escape would otherwise take the a as another
    // digit. A cut, overlong or surrogate sequence gives one replacement per byte, so E4 B8 gives
    // two and the a after it survives.
    const Case cases[] = {
        {"\xFF" "a", {utf8::kReplacement, U'a'}},
        {"\xE4\xB8" "a", {utf8::kReplacement, utf8::kReplacement, U'a'}},  // cut short
        {"\xC0\xAF", {utf8::kReplacement, utf8::kReplacement}},            // overlong "/"
        {"\xED\xA0\x80", {utf8::kReplacement, utf8::kReplacement, utf8::kReplacement}},  // surrogate
        {"\xE4", {utf8::kReplacement}},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::toUtf32(c.bytes), c.expected);
}

TEST(Utf8, FoldsCaseInCasedScriptsOnly) {
    struct Case {
        const char* upper;
        const char* folded;
    };
    // × and ÷ sit among the accented Latin letters in code order but have no case. Final ς folds
    // to σ, and both Ǆ and ǅ to ǆ.
    const Case cases[] = {
        {"ABC xyz", "abc xyz"},  {"ÀÉÎÕÜÝÞ", "àéîõüýþ"}, {"×÷", "×÷"},  {"ŸĀŁŽǄǅ", "ÿāłžǆǆ"},
        {"ΑΒΓΣΩΆΈΏ", "αβγσωάέώ"}, {"ς", "σ"},             {"АБВЯЁЂ", "абвяёђ"}, {"ѢҐӁ", "ѣґӂ"},
        {"ẠỲ", "ạỳ"},             {"ＡＢＣ", "ａｂｃ"},     {"中文かなカナ한글", "中文かなカナ한글"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::toUtf8(utf8::foldedUtf32(c.upper)), c.folded) << c.upper;

    EXPECT_TRUE(utf8::equalsIgnoreCase("CAFÉ", "café"));
    EXPECT_TRUE(utf8::startsWithIgnoreCase("Ελληνικά", "ΕΛΛ"));
    EXPECT_TRUE(utf8::containsIgnoreCase("Москва", "СКВ"));
    EXPECT_FALSE(utf8::containsIgnoreCase("蘋果", "苹果"));  // scripts differ, not case
    // An empty search text is found in any string.
    EXPECT_TRUE(utf8::containsIgnoreCase("anything", ""));
}

TEST(Utf8, ClassesAndWhiteSpace) {
    struct Case {
        char32_t cp;
        bool cjk, kana, hangul, space;
    };
    // Kana and hangul do not count as isCjk, so a character has at most one class. The ideographic
    // and no-break spaces are white space; the zero-width space is not.
    const Case cases[] = {
        {U'中', true, false, false, false},  {U'㐀', true, false, false, false},
        {U'𠀀', true, false, false, false},  {U'あ', false, true, false, false},
        {U'ア', false, true, false, false},  {U'ｱ', false, true, false, false},
        {U'한', false, false, true, false},  {U'ㄱ', false, false, true, false},
        {U'a', false, false, false, false},  {U' ', false, false, false, true},
        {U'\u3000', false, false, false, true}, {U'\u00A0', false, false, false, true},
        {U'\n', false, false, false, true},  {U'\u200B', false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::isCjk(c.cp), c.cjk) << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_EQ(utf8::isKana(c.cp), c.kana) << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_EQ(utf8::isHangul(c.cp), c.hangul) << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_EQ(utf8::isWhiteSpace(c.cp), c.space) << std::hex << static_cast<uint32_t>(c.cp);
    }
    // Only the ends are trimmed; the space between the words stays.
    EXPECT_EQ(utf8::trim("\u3000 蘋果 apple\t\u00A0"), "蘋果 apple");
    EXPECT_EQ(utf8::trim(" \u3000 "), "");
    EXPECT_EQ(utf8::trim("x"), "x");
}

}  // namespace
