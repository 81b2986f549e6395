#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "app/learning/CourseSession.h"

// The rules of one question card: which row carries the right answer, the
// two wrong words, the listening labels and recordings, and the answer
// states. The card writes the word's session flags and puts a missed
// question back into the session's queue.
class QuestionCard {
public:
    // Option rows top to bottom: 0, 1, 2.
    struct Rows {
        int right = 0, wrong1 = 1, wrong2 = 2;
    };
    static Rows RowsFor(int a);

    // Lays out `q`; `a` is the row choice (0..2), -1 draws it. False when
    // the word is not in the session: the question is then left out.
    bool SetData(const CourseQuestion& q, CourseSession& session, int a = -1);

    const CourseQuestion& question() const { return question_; }
    int32_t wordId() const { return question_.wordId; }
    // The wrong words' ids; -1 when the plot has too few words for one.
    int32_t wrongId1() const { return wrong1_; }
    int32_t wrongId2() const { return wrong2_; }
    const Rows& rows() const { return rows_; }
    bool isLearnCard() const { return question_.type == u'A'; }

    // Text of each option (right, wrong 1, wrong 2): the meaning for B and E,
    // the word for C; the letter labels for F, with ". word" once revealed.
    std::array<std::string, 3> OptionTexts() const;
    // Word ids the F sound buttons A, B and C play.
    std::array<int32_t, 3> TypeFSoundIds() const;
    // Appends each option's word to its F label (after a miss).
    void RevealTypeFWords() { typeFRevealed_ = true; }

    enum class Outcome { Ignored, RightFirstTry, MovesOn, Missed };
    // The right option: at the first try it counts progress; after a miss it
    // only moves on.
    Outcome CorrectTap();
    // A wrong option: marks the word wrong and puts the question back. A card
    // takes one answer: later taps on wrong options are ignored.
    Outcome WrongTap();
    Outcome NotSureTap();
    // Next (learn card, or after a miss): a learn card counts progress.
    Outcome NextTap();

    bool isCorrectDoFlag() const { return isCorrectDoFlag_; }
    bool isWrongFlag() const { return isWrongFlag_; }
    bool isNotSureDoFlag() const { return isNotSureDoFlag_; }
    bool answered() const { return answered_; }

private:
    CourseSession* session_ = nullptr;
    CourseQuestion question_;
    Rows rows_;
    int32_t wrong1_ = -1, wrong2_ = -1;
    bool isCorrectDoFlag_ = true;
    bool isWrongFlag_ = false;
    bool isNotSureDoFlag_ = false;
    bool typeFRevealed_ = false;
    bool answered_ = false;

    std::string optionText(int32_t id) const;
    static std::string rowLetter(int row);
};
