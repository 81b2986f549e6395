/*
 * Passes the calls of CourseService on to the course window or the challenge window. Both are
 * looked up afresh on each call and checked for null, so a command sent while its window does not
 * exist does nothing. Only open may create the course window, through ensure.
 */
#include "app/learning/CourseFacade.h"

#include <string>

#include "app/learning/CourseWindow.h"
#include "app/learning/WindowChallengeScript.h"
#include "app/orchard/OrchardService.h"
#include "engine/core/Log.h"

void CourseFacade::open(int plotId, int learnType) {
    std::span<Data_Plot> plots = OrchardService::get().plots();
    // plotId is used as an index into the orchard's plots, from 0 to size - 1; it is not compared
    // with plot_id.
    if (plotId < 0 || plotId >= static_cast<int>(plots.size())) {
        engine::Log::tagged(engine::LogLevel::Warning, "Course", "no plot " + std::to_string(plotId) + " to open");
        return;
    }
    if (CourseWindow* w = CourseWindow::ensure()) w->Open(learnType, plots[static_cast<size_t>(plotId)]);
}

bool CourseFacade::shown() const {
    const CourseWindow* w = CourseWindow::me.get();
    return w && w->isShown();
}

bool CourseFacade::ended() const {
    const CourseWindow* w = CourseWindow::me.get();
    // With no window this is true, while shown and active are false.
    return !w || w->IsEnding();
}

bool CourseFacade::active() const {
    const CourseWindow* w = CourseWindow::me.get();
    return w && w->node()->activeInHierarchy();
}

bool CourseFacade::lastSessionFlawless() const {
    CourseWindow* w = CourseWindow::me.get();
    const CourseSession* s = w ? w->flow().session() : nullptr;
    // An empty word list would pass the loop below without a miss, so it is ruled out first.
    if (!s || s->questionAnswerList().empty()) return false;
    for (const auto& word : s->questionAnswerList())
        if (word.is_incorrect || word.is_unsure) return false;
    return true;
}

void CourseFacade::quitWithoutSaving() {
    if (CourseWindow* w = CourseWindow::me.get()) w->QuitWithoutSaving();
}

void CourseFacade::close() {
    if (CourseWindow* w = CourseWindow::me.get()) w->CloseWindow();
}

void CourseFacade::switchToNoListening() {
    if (CourseWindow* w = CourseWindow::me.get()) w->NoListeningDo();
}

void CourseFacade::pauseChallenge(bool pause) {
    if (WindowChallengeScript* w = WindowChallengeScript::me) w->PauseOrResumeChallenge(pause);
}

void CourseFacade::quitChallenge() {
    if (WindowChallengeScript* w = WindowChallengeScript::me) w->QuitChallenge();
}

void CourseFacade::reportChallengeQuestion() {
    if (WindowChallengeScript* w = WindowChallengeScript::me) w->ReportQuestion();
}
