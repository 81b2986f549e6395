/*
 * Passes the core's calls on to the hub. Each method checks UIController::me first, so without a
 * hub the calls do nothing and hasHalfWindowOpen answers false.
 */
#include "app/ui/HubCoreHooks.h"

#include "app/ui/Half_SureToQuit.h"
#include "app/ui/UIController.h"

void HubCoreHooks::setProfileImage(bool checkedInToday) {
    if (UIController::me) UIController::me->SetProfileImage(checkedInToday);
}

void HubCoreHooks::setNoSyncButton(bool shown) {
    if (UIController::me) UIController::me->OpenOrCloseNoSyncButton(shown);
}

bool HubCoreHooks::hasHalfWindowOpen() const { return UIController::me && UIController::me->halfGO_count() > 0; }

void HubCoreHooks::openSureToQuit() {
    if (!UIController::me) return;
    Half_SureToQuit::type = 3;  // quitting the app
    UIController::me->OpenHalf("suretoquit");
}
