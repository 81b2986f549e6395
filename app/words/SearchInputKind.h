#pragma once
#include <string_view>

// What the learner typed into the search: English letters search the words
// and their verb forms, Chinese, Japanese or Korean text the meanings; any
// other text (digits, signs, accented letters) searches nothing.
namespace SearchInputKind {

// Only ASCII letters and white space.
bool IsEnglish(std::string_view text);
// Only CJK unified ideographs (U+4E00-U+9FFF).
bool IsChinese(std::string_view text);
// At least one hiragana, katakana or CJK unified ideograph.
bool IsJapanese(std::string_view text);
// At least one Hangul syllable or jamo.
bool IsKorean(std::string_view text);

enum class Kind { None, English, Meaning };
// Blank text, or text that passes none of the four tests, is None.
Kind Classify(std::string_view text);

}  // namespace SearchInputKind
