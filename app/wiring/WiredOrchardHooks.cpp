#include "app/wiring/WiredOrchardHooks.h"

#include "app/cloud/RealTimeUpload.h"
#include "app/ui/UIController.h"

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
