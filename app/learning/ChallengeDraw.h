#pragma once
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct Data_SentenceBlank;

// The draw of a challenge run: which words are asked, in what order, and the
// two wrong options of each three-option question. Every lookup goes by word
// id; a word whose question cannot be made (no content row, no meaning, no
// sentence blank, not two distinct wrong options) is skipped and the next word
// of the list takes its place, so a run over a short list asks what there is.
class ChallengeDraw {
public:
    // The panel's question types, by page of its type pager.
    static constexpr int kMeaning = 0;
    static constexpr int kSpelling = 1;
    static constexpr int kSentenceBlank = 2;

    // The text a meaning option shows for a word, or none when the word has no
    // content row (an empty text counts as none).
    std::function<std::optional<std::string>(int id)> meaning;
    // The word's sentence-blank row, or null when the table holds none.
    std::function<const Data_SentenceBlank*(int id)> blankRow;
    // The answer a word's sentence blank asks (its marked words), empty when
    // its sentence marks none.
    std::function<std::string(int id)> blankAnswer;

    struct Run {
        std::deque<int> questionKey;                              // shuffled
        std::map<int, std::array<int, 2>> errorIds;               // meaning and sentence blank
        std::map<int, std::array<std::string, 2>> errorTexts;     // sentence blank
        std::set<int> ids;                                        // every word the run shows
    };

    // Draws up to `n` questions of `type` from `words` (already in the run's
    // shuffled order), skipping those that cannot be asked.
    Run draw(int type, const std::vector<int>& words, int n) const;

    // The other nine ids of a word's plot (base = id / 10 x 10), in a fresh
    // random order.
    static std::vector<int> plotMates(int id);

private:
    bool drawMeaning(int id, Run& run) const;
    bool drawBlank(int id, Run& run) const;
};
