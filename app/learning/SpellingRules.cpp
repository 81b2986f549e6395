/*
 * Turns a word and its mask into rows and an answer, then sizes and fills the letter buttons from
 * that answer. The functions keep no state, so a result depends on the arguments alone.
 */
#include "app/learning/SpellingRules.h"

#include <algorithm>

SpellingRules::Layout SpellingRules::Build(std::u32string_view word, std::u32string_view mask) {
    Layout out;
    out.rows.emplace_back();
    for (size_t i = 0; i < word.size(); ++i) {
        const char32_t c = word[i];
        if (c == U' ') {
            out.rows.emplace_back();
            continue;
        }
        const bool blank = i < mask.size() && mask[i] == U'_';
        out.rows.back().push_back({c, blank});
        if (blank) out.answer.push_back(c);
    }
    // Rows left empty by doubled or trailing spaces show nothing.
    std::erase_if(out.rows, [](const std::vector<Cell>& r) { return r.empty(); });
    return out;
}

float SpellingRules::RowSpacing(int cells) {
    if (cells >= 16) return -5;
    if (cells >= 12) return 0;
    return kNormalSpacing;
}

// Integer division makes the steps: 4 blanks give 0 + 5 = 5 buttons, 5 blanks give 5 + 5 = 10.
int SpellingRules::ButtonCount(int blanks) { return std::max(0, blanks) / 5 * 5 + 5; }

std::u32string SpellingRules::ButtonLetters(std::u32string_view answer, std::u32string_view table) {
    std::u32string out(answer);
    const size_t want = size_t(ButtonCount(int(answer.size())));
    const bool hasAcuteE = answer.find(U'\u00e9') != std::u32string_view::npos;
    for (char32_t t : table) {
        if (out.size() >= want) break;
        if (answer.find(t) != std::u32string_view::npos) continue;
        if (t == U'E' && hasAcuteE) continue;
        out.push_back(t >= U'A' && t <= U'Z' ? t - U'A' + U'a' : t);
    }
    // The answer's letters were put in first and in order; sorting keeps the buttons from giving
    // it away.
    std::sort(out.begin(), out.end());
    return out;
}

// Up to three blanks get 90 tenths; five get 150.
int SpellingRules::TimeTenths(int blanks) { return std::max(90, 30 * blanks); }
