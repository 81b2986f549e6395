#include "app/ui/HubFacade.h"

#include "app/ui/Half_SureToQuit.h"
#include "app/ui/LoadingScript.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"

namespace {
UIController* hub(const char* call = nullptr) {
    UIController* h = UIController::me;
    if (!h && call) engine::Log::tagged(engine::LogLevel::Warning, "Hub", std::string("no hub; ") + call + " skipped");
    return h;
}
}  // namespace

void HubFacade::openWindow(const std::string& key) {
    if (UIController* h = hub(key.c_str())) h->openWindow(key);
}

void HubFacade::openHalf(const std::string& key) {
    if (UIController* h = hub(key.c_str())) h->OpenHalf(key);
}

bool HubFacade::hasHalfWindowOpen() const { return hub() && hub()->halfGO_count() > 0; }

void HubFacade::queuePopup(const std::string& key) {
    if (UIController* h = hub()) h->AddHalfWindowToCache(key);
}

void HubFacade::showQueuedPopups(float delay) {
    if (UIController* h = hub()) h->CheckAndShowCachedHalfWindow(delay);
}

bool HubFacade::rewardPopupQueued() const { return hub() && hub()->hasCheckOrReclaimOrPSMCachedHalfWindow(); }

void HubFacade::checkPostSessionPage() {
    if (UIController* h = hub()) h->CheckPostSessionHalfPage();
}

void HubFacade::cancelPostSessionPage() {
    if (UIController* h = hub()) h->CancelPendingPostSessionMessage();
}

void HubFacade::busy(Busy state) {
    LoadingScript* overlay = hub() ? hub()->loadingScript : nullptr;
    if (!overlay) return;
    switch (state) {
        case Busy::Show: overlay->ShowLoading(); break;
        case Busy::Error: overlay->ShowError(); break;
        case Busy::Close: overlay->CloseSelf(); break;
    }
}

void HubFacade::showBulletScreen(const std::string& text) {
    if (UIController* h = hub()) h->OpenBulletScreen(text);
}

bool HubFacade::homeBarShown() const { return hub() && hub()->IsBottomNavigationVisible(); }

void HubFacade::setProfileImage(bool checkedInToday) {
    if (UIController* h = hub()) h->SetProfileImage(checkedInToday);
}

void HubFacade::setNoSyncButton(bool shown) {
    if (UIController* h = hub()) h->OpenOrCloseNoSyncButton(shown);
}

void HubFacade::openSureToQuit() {
    UIController* h = hub();
    if (!h) return;
    Half_SureToQuit::type = 3;  // quitting the app
    h->OpenHalf("suretoquit");
}

void HubFacade::openDownloadSound() {
    // The hub's own dialog: on its half stack, so the back key and `open` reach it.
    if (UIController* h = hub("the download dialog")) h->Open_DownloadSound();
}

void HubFacade::changeSceneBackground(int orchardId) {
    if (UIController* h = hub()) h->ChangeSceneBG(orchardId);
}

void HubFacade::closeLoadingStart(bool returning) {
    if (UIController* h = hub("closeLoadingStart")) h->CloseLoading_Start(returning);
}

void HubFacade::checkNewsAndRewards(bool checkNews) {
    if (UIController* h = hub("checkNewsAndRewards")) h->CheckNewsAndRewards(checkNews);
}

void HubFacade::reloadAfterRestore() {
    // The dialog that asked closes itself; the settings window goes with the reload.
    if (UIController* h = hub("the reload after the restore")) h->ReloadDo(nullptr, true);
}

engine::Node* HubFacade::orchardBoard() const { return hub() ? hub()->OrchardBoardTrans : nullptr; }
