#include "app/ui/HubCoreHooks.h"

#include "app/ui/UIController.h"

void HubCoreHooks::setProfileImage(bool checkedInToday) {
    if (UIController::me) UIController::me->SetProfileImage(checkedInToday);
}

void HubCoreHooks::setNoSyncButton(bool shown) {
    if (UIController::me) UIController::me->OpenOrCloseNoSyncButton(shown);
}
