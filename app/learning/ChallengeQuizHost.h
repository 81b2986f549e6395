#pragma once
#include <array>
#include <deque>
#include <memory>
#include <string>

#include "app/core/Data_EnglishContent.h"

class Turtle2D;

// What a challenge's quiz needs of the panel that runs it. The panel draws a
// run (the ids to ask and every record the questions show); the quiz takes
// the next id, asks it, and hands back each answered word and the end of the
// run. The meaning and sentence-blank quiz and the spelling quiz both speak to
// the panel only through this, so either can be driven by a small fake.
class ChallengeQuizHost {
public:
    virtual ~ChallengeQuizHost() = default;

    // Ids still to ask; the quiz takes the front one for each question and
    // removes it. Empty when the run is over.
    virtual std::deque<int>& questionKey() = 0;
    // The run's record of a question or distractor word, or null when the run
    // holds none (the quiz then skips the question).
    virtual std::shared_ptr<Data_EnglishContent> record(int id) = 0;
    // The two distractor word ids of a meaning or sentence-blank question.
    virtual std::array<int, 2> errorIds(int id) const = 0;
    // The two wrong option texts of a sentence-blank question.
    virtual std::array<std::string, 2> errorTexts(int id) const = 0;

    // One word was answered (right, wrong, unsure or peeked: its run flags say which).
    virtual void AddToQuestionPassedList(int id) = 0;
    // The run ended: finished, lost its last star, or stopped (`isStop`).
    virtual void ShowResult(bool isChallenge, bool isStop, int starNum) = 0;

    // The panel's turtle mascot, which cheers a right answer and droops at a
    // wrong one; null when the panel shows none.
    virtual Turtle2D* mascot() { return nullptr; }
    // Opens the word detail page of a question or option word; when it closes
    // the panel calls the quiz's ForDetailWindow.
    virtual void openWordDetail(int /*id*/) {}
};

// A quiz the challenge panel can run: the three-option quiz (meaning or
// sentence blank) and the spelling quiz. The panel shows one, hands it its
// host and mode, and forwards the quit dialog's pause, resume and quit.
class ChallengeQuiz {
public:
    virtual ~ChallengeQuiz() = default;

    virtual void setHost(ChallengeQuizHost* host) = 0;
    // `isSentenceBlank` only matters to the three-option quiz.
    virtual void InitData(bool isChallenge, bool isSentenceBlank) = 0;
    // Asks the next question, or ends the run when none is left.
    virtual void SetUpQuestionSet() = 0;
    // Pauses or resumes the question timer in a challenge; nothing in a practice.
    virtual void PauseOrResumeDo(bool isPause) = 0;
    // Ends the run at once, as interrupted when questions were left.
    virtual void QuitDo() = 0;
    // The word detail page the quiz opened has closed (a star may have changed).
    virtual void ForDetailWindow() {}
};
