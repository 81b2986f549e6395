/*
 * Moves a course session from state to state. Open builds the session and its end,
 * SetUpQuestionSet fills the front card, and MoveQuestionSetContainer is called after each answer.
 * When no question is left, that method saves the session before showing the word list, so End has
 * only to show the outcome. The step methods check state_ first and ignore a call that comes out
 * of turn.
 */
#include "app/learning/CourseFlow.h"

#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/learning/CoursePlan.h"
#include "app/learning/CourseService.h"
#include "app/ui/HubService.h"
#include "app/sound/SoundService.h"

void CourseFlow::Open(int learnType, Data_Plot& plot) {
    HubService::get().cancelPostSessionPage();
    plot_ = &plot;
    currentContainerIndex_ = 0;
    session_ = std::make_unique<CourseSession>(
        CourseSession::ForPlot(learnType, plot.level, plot.content_start_id, plot.content_end_id));
    // Holds a reference to *session_, so the session has to be created first.
    end_ = std::make_unique<CourseEnd>(*session_, plot);
    if (learnType == Constants::LearnType_Look) {
        state_ = State::WordList;
        return;
    }
    session_->SetUpQuestionKeyAndType();
    if (UsesStartScreen(learnType, plot.level)) {
        state_ = State::StartScreen;
        return;
    }
    state_ = State::Questioning;
    // state_ is set first because MoveQuestionSetContainer returns unless it is Questioning. If no
    // question can be shown at all, that call saves and goes straight to the word list.
    if (!SetUpQuestionSet()) MoveQuestionSetContainer();
}

bool CourseFlow::UsesStartScreen(int learnType, int level) {
    return learnType != Constants::LearnType_Look &&
           level == static_cast<int>(WindowCourseScript::level_wait_time.size()) - 1;
}

void CourseFlow::Start() {
    if (state_ != State::StartScreen) return;
    state_ = State::Questioning;
    if (!SetUpQuestionSet()) MoveQuestionSetContainer();
}

bool CourseFlow::SetUpQuestionSet() {
    while (auto q = session_->SetUpQuestionSet()) {
        // A question the card refuses is left out and the next one tried, so one unusable question
        // does not end the session.
        if (card().SetData(*q, *session_)) return true;
        session_->LeaveOut();
    }
    return false;
}

void CourseFlow::MoveQuestionSetContainer() {
    if (state_ != State::Questioning) return;
    // Switches 0 to 1 and back before filling, so the card just answered keeps its question while
    // the other takes the new one.
    currentContainerIndex_ = (currentContainerIndex_ + 1) % 2;
    if (SetUpQuestionSet()) return;
    end_->SaveLearningRecord();
    state_ = State::WordList;
}

void CourseFlow::NoListeningDo() {
    if (state_ != State::Questioning) return;
    // Uses the front card's question, so it must run before the cards switch.
    session_->NoListeningDo(card().question());
    MoveQuestionSetContainer();
}

void CourseFlow::Next() {
    if (state_ != State::WordList || session_->learn_type() == Constants::LearnType_Look) return;
    state_ = State::Result;
}

void CourseFlow::End() {
    const bool look = session_ && session_->learn_type() == Constants::LearnType_Look;
    // Look mode has no result page and ends directly from the word list.
    if (!(state_ == State::Result || (look && state_ == State::WordList))) return;
    end_->End();
    state_ = State::Closed;
}

void CourseFlow::Quit() {
    // Once the questions are done the session can only be left through End.
    const bool look = session_ && session_->learn_type() == Constants::LearnType_Look;
    if (state_ == State::Closed || ((state_ == State::WordList || state_ == State::Result) && !look)) return;
    CourseService::get().close();
    state_ = State::Closed;
}

void CourseFlow::SetCourseMusic(bool on) { SetSessionMusic("courseMusic", GameManager::courseMusic, on); }

void CourseFlow::SetSessionMusic(const std::string& key, bool& setting, bool on) {
    SoundService::get().playClick();
    // A fraction of the music volume: the sound manager applies the volume itself.
    if (on) SoundService::get().fadeMusic(0.3f, 0.2f);
    else SoundService::get().fadeMusic(0.0f, 0.1f);
    DataBaseScript::SaveUserValue(key, on ? "1" : "0", true);
    setting = on;
}

void CourseFlow::SetCovers(bool english, bool on) {
    if (!session_) return;
    SoundService::get().playClick();
    for (auto& w : session_->questionAnswerList()) (english ? w.english_cover_status : w.chinese_cover_status) = !on;
}
