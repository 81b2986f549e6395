/*
 * Answers questions about the course window and acts on it while there is one. With no window,
 * courseActive is false, courseEnded is true and the two actions do nothing.
 */
#include "app/wiring/WiredCourseUiHooks.h"

#include "app/learning/CourseWindow.h"

bool WiredCourseUiHooks::courseActive() const {
    const CourseWindow* w = CourseWindow::me.get();
    return w && w->isShown();
}

bool WiredCourseUiHooks::courseEnded() const {
    const CourseWindow* w = CourseWindow::me.get();
    return !w || w->IsEnding();
}

void WiredCourseUiHooks::closeCourseWithoutSaving() {
    if (CourseWindow* w = CourseWindow::me.get()) w->QuitWithoutSaving();
}

void WiredCourseUiHooks::switchToNoListening() {
    if (CourseWindow* w = CourseWindow::me.get()) w->NoListeningDo();
}
