#pragma once
#include <optional>
#include <string>

#include "app/core/Data_EnglishContent.h"

class Data_Pet;

// The spelling turtle's word of the day: a word the learner has studied in
// the orchard on show, kept on the record for the day, laid out as the
// spelling question lays out any word.
struct SpellingWord {
    Data_EnglishContent word;
    std::string letters;  // the word as spelled (up to its first '(', trimmed)
    std::string mask;     // '_' where a letter is to be typed

    // A mask without a blank leaves nothing to type: it counts as solved
    // at once, or the game could never be won.
    bool solvedAtOnce() const { return mask.find('_') == std::string::npos; }

    // Today's word of `pet`; a kept id whose word is missing gives way to a
    // new pick once. nullopt when the content has no word (logged).
    static std::optional<SpellingWord> Make(Data_Pet& pet);
    static SpellingWord Of(const Data_EnglishContent& word);
};
