#pragma once
#include <array>
#include <memory>
#include <optional>

#include "app/learning/CourseEnd.h"
#include "app/learning/CourseSession.h"
#include "app/learning/QuestionCard.h"

class Data_Plot;

// The course window's steps without its screens: open on a plot, the start
// screen of the last watering, two cards taking turns, the word list, the
// result page and the end. The window component drives it and draws it.
class CourseFlow {
public:
    enum class State { Closed, StartScreen, Questioning, WordList, Result };

    // Opens on `plot`, the record the orchard holds, which the end moves on.
    void Open(int learnType, Data_Plot& plot);
    // The last watering before a plot turns evergreen opens on a start screen.
    static bool UsesStartScreen(int learnType, int level);
    void Start();

    State state() const { return state_; }
    CourseSession* session() { return session_.get(); }
    CourseEnd* end() { return end_.get(); }
    const CourseEnd* end() const { return end_.get(); }
    // The card in front and the question it shows.
    QuestionCard& card() { return cards_[static_cast<size_t>(currentContainerIndex_)]; }
    QuestionCard& cardAt(int index) { return cards_[static_cast<size_t>(index & 1)]; }
    int currentContainerIndex() const { return currentContainerIndex_; }

    // After an answer: the next card, or the word list once the queue is
    // empty (the learning rows are saved then).
    void MoveQuestionSetContainer();
    // The no-listening switch, confirmed on a listening card.
    void NoListeningDo();
    // Next on the word list: the result page.
    void Next();
    // End on the result page (or the close button in Look mode).
    void End();
    // Leaving through the quit dialog: nothing is saved.
    void Quit();
    // The window's music switch: kept as the learner's setting.
    static void SetCourseMusic(bool on);
    // A session window's music switch: the music and ambience fade to 0.3 of
    // the music volume (on) or out, and the switch is saved under `key`.
    static void SetSessionMusic(const std::string& key, bool& setting, bool on);
    // The word list's cover switches: on shows the texts, off covers them.
    void SetCovers(bool english, bool on);

private:
    State state_ = State::Closed;
    Data_Plot* plot_ = nullptr;
    std::unique_ptr<CourseSession> session_;
    std::unique_ptr<CourseEnd> end_;
    std::array<QuestionCard, 2> cards_;
    int currentContainerIndex_ = 0;

    // Hands the head of the queue to the card in front; false when empty.
    bool SetUpQuestionSet();
};
