/*
 * Decides how a word row looks and which meaning lines it lists, computing each result from the
 * word's data without keeping state.
 */
#include "app/learning/WordRowLook.h"

#include "app/core/Data_EnglishContent.h"
#include "engine/locale/Utf8.h"

namespace WordRowLook {

// One mark is enough for an outline; Check_isWrong then picks red over green.
Outline OutlineFor(const Data_EnglishContent& w) {
    if (!w.is_incorrect && !w.is_unsure && !w.is_peek) return Outline::None;
    return w.Check_isWrong() ? Outline::Red : Outline::Green;
}

CoverLook CoverFor(bool covered) { return covered ? CoverLook{1.0f, 1.0f, 1.0f} : CoverLook{0.95f, 0.0f, 0.0f}; }

std::vector<MeaningRow> ShortMeaning(const Data_EnglishContent& w) { return {{w.choice(), w.one_pos()}}; }

// Pairs meanings and parts of speech by index; meanings beyond the end of pos get an empty one.
// With no meanings the result is empty and firstLine is unused.
std::vector<MeaningRow> FullMeanings(std::vector<std::string> meanings, const std::vector<std::string>& pos,
                                     const std::string& firstLine) {
    std::vector<MeaningRow> rows;
    if (!meanings.empty()) meanings.front() = firstLine;
    for (size_t i = 0; i < meanings.size(); ++i) rows.emplace_back(meanings[i], i < pos.size() ? pos[i] : "");
    return rows;
}

std::vector<MeaningRow> FullMeanings(const Data_EnglishContent& w) {
    const std::string definition = w.definition();
    // Without a line break, find returns npos and substr takes the whole definition.
    const std::string first = definition.substr(0, definition.find('\n'));
    return FullMeanings(w.all_definition(), w.all_pos(), w.ProcessDefinitionBold(engine::utf8::trim(first)));
}

}  // namespace WordRowLook
