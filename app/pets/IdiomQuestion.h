#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Data_EnglishContent.h"

class Data_Pet;

// The question of the idiom, slang and sentence turtles: the day's word and
// three answers, the right one first. The idiom and slang turtles ask the
// meaning of the day's expression; the sentence turtle blanks the studied
// word of the day out of its example sentence and asks for it.
struct IdiomQuestion {
    // 0 the day's word; 1 and 2 the words behind the two wrong answers.
    std::vector<Data_EnglishContent> words;
    // The answers' texts: right, wrong 1, wrong 2.
    std::array<std::string, 3> answers;
    // The sentence turtle's example with the answer blanked; empty otherwise.
    std::string sentence;

    bool isSentence() const { return !sentence.empty(); }

    // Today's question of `pet` (0 idiom, 4 slang, 11 sentence), or nullopt
    // when the content holds none (logged): no expression of the day, or a
    // word without a sentence blank or two wrong answers with words.
    static std::optional<IdiomQuestion> Make(Data_Pet& pet);
    static std::optional<IdiomQuestion> ForSentence(const Data_EnglishContent& word);

    // The answers from top to bottom for the draw a (0 to 2): indexes into
    // `answers` (0 the right one).
    static std::array<int, 3> Order(int a);
    // The three places from top to bottom.
    static std::array<float, 3> Places(bool sentence);

    // A right answer: the word counts as learned now. Its learning row is
    // stored as one act; "learn" is logged when it was not learned before.
    // False when the store refused (nothing changes then).
    static bool Win(Data_EnglishContent& word);
};
