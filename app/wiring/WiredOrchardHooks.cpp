/*
 * Routes the orchard's requests to the course window, the real-time upload and the hub. Without a
 * hub the two questions answer false, and bullet texts and queued popups are dropped.
 */
#include "app/wiring/WiredOrchardHooks.h"

#include "app/cloud/RealTimeUpload.h"
#include "app/learning/CourseWindow.h"
#include "app/orchard/PlotManager.h"
#include "engine/core/Log.h"
#include "app/ui/UIController.h"

void WiredOrchardHooks::openCourse(int plotId, int learnType) {
    PlotManager* plots = PlotManager::me;
    // The id is used as an index, so both ends are checked: with 12 plots, 0 to 11 pass, while -1
    // and 12 are logged and nothing opens.
    if (!plots || plotId < 0 || plotId >= static_cast<int>(plots->all_plot_datas.size())) {
        engine::Log::tagged(engine::LogLevel::Warning, "Course", "no plot " + std::to_string(plotId) + " to open");
        return;
    }
    // If ensure() gives no window, the request ends here without a log entry.
    if (CourseWindow* w = CourseWindow::ensure()) w->Open(learnType, plots->all_plot_datas[static_cast<size_t>(plotId)]);
}

void WiredOrchardHooks::realTimeBackup() { RealTimeUpload::RealTimeBackup(); }

void WiredOrchardHooks::showBulletScreen(const std::string& text) {
    if (UIController::me) UIController::me->OpenBulletScreen(text);
}

bool WiredOrchardHooks::homeBarShown() const {
    return UIController::me && UIController::me->IsBottomNavigationVisible();
}

bool WiredOrchardHooks::rewardPopupQueued() const {
    return UIController::me && UIController::me->hasCheckOrReclaimOrPSMCachedHalfWindow();
}

void WiredOrchardHooks::showQueuedPopups(float delay) {
    if (UIController::me) UIController::me->CheckAndShowCachedHalfWindow(delay);
}
