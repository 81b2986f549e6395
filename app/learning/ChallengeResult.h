#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Data_EnglishContent.h"

// What a finished challenge or practice shows: the answered list's order,
// the counts and the title, score and count texts. `term` looks a shown word
// up ("答對" -> its text in the interface language).
class ChallengeResult {
public:
    using Term = std::function<std::string(const std::string& key)>;
    using Words = std::vector<std::shared_ptr<Data_EnglishContent>>;

    // Places an answered word: wrong or unsure words first, then words
    // answered after peeking, then words answered right, each group in the
    // order of answering.
    static void Place(Words& list, std::shared_ptr<Data_EnglishContent> word);

    struct Counts {
        int answered = 0;
        int correct = 0;  // neither wrong nor unsure (peeked words count)
        int peeked = 0;   // of the correct ones
    };
    static Counts Count(const Words& list);
    // correct x 100 / answered, floored; 0 when nothing was answered.
    static int Percent(int correct, int answered);

    struct Title {
        std::string key;  // the term of the title
        bool red = false;
        int stars = 0;  // result stars shown (challenge won only)
    };
    static Title TitleFor(bool isChallenge, bool isStop, int starNum);
    // The title text in its colour.
    static std::string TitleText(const Title& title, const Term& term);

    // The score line; Korean puts ": " where the others put the full-width colon.
    static std::string ScoreText(bool isChallenge, bool isSpelling, const Counts& c, const std::string& language,
                                 const Term& term);

    // The start screen's count: "12題", or the whole list "15題 (全部)".
    static std::string CountText(int number, int listSize, const Term& term);
};
