/*
 * Draws a quiz run by walking the given words in order, trying to make a question for each and
 * stopping once enough are collected. The helper for each option-based type writes to the run only
 * after it has found both wrong options, so a rejected word leaves nothing behind. The lookups are
 * callbacks that must be set before drawing, since a missing one makes its questions fail.
 * Question order is shuffled last.
 */
#include "app/learning/ChallengeDraw.h"

#include <array>

#include "app/core/Data_EnglishContent.h"
#include "app/core/ExtensionMethods.h"

std::vector<int> ChallengeDraw::plotMates(int id) {
    std::array<int, 10> r{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ExtensionMethods::Shuffle(r);
    // Integer division drops the last digit: id 37 gives base 30, so the mates are 30 to 39
    // without 37.
    const int base = id / 10 * 10;
    std::vector<int> out;
    out.reserve(9);
    for (int d : r)
        if (base + d != id) out.push_back(base + d);
    return out;
}

bool ChallengeDraw::drawMeaning(int id, Run& run) const {
    const auto own = meaning ? meaning(id) : std::nullopt;
    if (!own || own->empty()) return false;
    // The first two plot mates that have a meaning of their own, each shown
    // once: three options that read alike could not be told apart.
    std::array<int, 2> picked{};
    std::array<std::string, 2> texts;
    size_t found = 0;
    for (int mate : plotMates(id)) {
        // Calling the lookup without a check works here because an unset one leaves `own` empty
        // and returns above.
        const auto text = meaning(mate);
        if (!text || text->empty() || *text == *own || (found == 1 && *text == texts[0])) continue;
        picked[found] = mate;
        texts[found] = *text;
        if (++found == 2) break;
    }
    if (found < 2) return false;
    run.errorIds[id] = picked;
    run.ids.insert(picked[0]);
    run.ids.insert(picked[1]);
    return true;
}

bool ChallengeDraw::drawBlank(int id, Run& run) const {
    const Data_SentenceBlank* row = blankRow ? blankRow(id) : nullptr;
    const std::string answer = blankAnswer ? blankAnswer(id) : std::string();
    if (!row || answer.empty()) return false;
    std::array<int, 4> q{0, 1, 2, 3};
    ExtensionMethods::Shuffle(q);
    std::array<int, 2> ids{};
    std::array<std::string, 2> texts;
    size_t found = 0;
    for (int k : q) {
        const std::string& text = row->GetErrorText(k);
        if (text.empty() || text == answer || (found == 1 && text == texts[0])) continue;
        ids[found] = row->GetErrorID(k);
        texts[found] = text;
        if (++found == 2) break;
    }
    if (found < 2) return false;
    // Index matches index: ids[0] is the word behind texts[0], so both arrays must be filled in
    // the same step.
    run.errorIds[id] = ids;
    run.errorTexts[id] = texts;
    run.ids.insert(ids[0]);
    run.ids.insert(ids[1]);
    return true;
}

ChallengeDraw::Run ChallengeDraw::draw(int type, const std::vector<int>& words, int n) const {
    Run run;
    std::set<int> asked;
    for (int id : words) {
        if (int(run.questionKey.size()) >= n) break;
        if (!asked.insert(id).second) continue;  // a word is asked once per run
        bool ok = false;
        switch (type) {
            case kMeaning: ok = drawMeaning(id, run); break;
            case kSentenceBlank: ok = drawBlank(id, run); break;
            case kSpelling: ok = true; break;  // the spelling quiz asks the word itself
            default: break;
        }
        if (!ok) continue;
        run.questionKey.push_back(id);
        run.ids.insert(id);
    }
    ExtensionMethods::Shuffle(run.questionKey);
    return run;
}
