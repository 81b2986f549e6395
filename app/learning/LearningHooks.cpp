/*
 * Keeps one process-wide hooks object that is never null and supplies the two default actions that
 * reach real windows, each skipped when its window or controller is absent.
 */
#include "app/learning/LearningHooks.h"

#include "app/core/Data_Plot.h"
#include "app/core/StoreClock.h"
#include "app/learning/CourseWindow.h"
#include "app/ui/UIController.h"

namespace {
std::shared_ptr<LearningHooks>& installed() {
    static std::shared_ptr<LearningHooks> hooks = std::make_shared<LearningHooks>();
    return hooks;
}
}  // namespace

void LearningHooks::closeCourseWindow() {
    if (CourseWindow* w = CourseWindow::me.get()) w->CloseWindow();
}

void LearningHooks::openWordDetail(const std::vector<Data_EnglishContent>& /*words*/, int /*fromType*/) {
    if (UIController::me) UIController::me->OpenHalf("worddetail");
}

LearningHooks& LearningHooks::get() { return *installed(); }

void LearningHooks::install(std::shared_ptr<LearningHooks> hooks) {
    // Null installs a fresh default object, so get() can dereference without a check.
    installed() = hooks ? std::move(hooks) : std::make_shared<LearningHooks>();
}
