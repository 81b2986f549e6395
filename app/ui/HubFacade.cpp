/*
 * Gives the rest of the app one place to call the hub, which may not exist at the time. Most
 * methods fetch it through hub() and forward a single call; the differences lie in what happens
 * without one. Plain commands are dropped, some with a warning, queries answer false or null, and
 * calls that carry a continuation still run it, so a caller's flow does not stall. The confirm and
 * info dialogs get their type written before they are opened, because they read it when they
 * start.
 */
#include "app/ui/HubFacade.h"

#include "app/messages/MessagesService.h"
#include "app/ui/effects/Celebration.h"
#include "app/ui/AlertInfoScript.h"
#include "app/ui/DownBubbleScript.h"
#include "app/ui/Half_Image.h"
#include "app/ui/Half_Info.h"
#include "app/ui/Half_SureToAction.h"
#include "app/ui/Half_SureToQuit.h"
#include "app/ui/LoadingScript.h"
#include "app/ui/UIController.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"

namespace {
// Logs a warning only when given a name for the call. Without a hub, openHalf("info") logs "no
// hub; info skipped", while queries and optional calls pass no name and stay quiet.
UIController* hub(const char* call = nullptr) {
    UIController* h = UIController::me;
    if (!h && call) engine::Log::tagged(engine::LogLevel::Warning, "Hub", std::string("no hub; ") + call + " skipped");
    return h;
}
}  // namespace

void HubFacade::openWindow(const std::string& key) {
    if (UIController* h = hub(key.c_str())) h->openWindow(key);
}

void HubFacade::openActivity(const std::string& key) {
    if (UIController* h = hub(key.c_str())) h->OpenTA(key);
}

void HubFacade::openHalf(const std::string& key) {
    if (UIController* h = hub(key.c_str())) h->OpenHalf(key);
}

void HubFacade::openRight(const std::string& key) {
    if (UIController* h = hub(key.c_str())) h->openRight(key);
}

void HubFacade::openRightOverActivity(const std::string& key) {
    if (UIController* h = hub(key.c_str())) h->openRightOverTA(key);
}

void HubFacade::closeTopRight() {
    if (UIController::me) UIController::me->closeTopRight();
}

// The empty half stack and the missing hub give the same answer, false.
bool HubFacade::hasHalfWindowOpen() const { return hub() && hub()->halfGO_count() > 0; }

engine::Node* HubFacade::topHalf() const { return hub() ? hub()->topHalf() : nullptr; }

// Only queues the window; showQueuedPopups is the call that asks the hub to show what is waiting.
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

// The overlay belongs to the hub and is checked separately, so a hub that has none yet ignores the
// request.
void HubFacade::busy(Busy state) {
    LoadingScript* overlay = hub() ? hub()->loadingScript : nullptr;
    if (!overlay) return;
    switch (state) {
        case Busy::Show: overlay->ShowLoading(); break;
        case Busy::Error: overlay->ShowError(); break;
        case Busy::Close: overlay->CloseSelf(); break;
    }
}

// Without a hub there is no overlay to show, so `then` runs at once, within this call and without
// the wait. Callers must be ready for both timings.
void HubFacade::busyFor(float seconds, std::function<void()> then) {
    if (UIController* h = hub()) h->FakeLoadingAsync(seconds, nullptr, std::move(then));
    else if (then) then();
}

void HubFacade::playCelebration() {
    UIController* h = hub();
    // The celebration is an optional part of the hub, so both pointers are checked.
    if (h && h->celebration) h->celebration->Play();
}

void HubFacade::showBulletScreen(const std::string& text) {
    if (UIController* h = hub()) h->OpenBulletScreen(text);
}

// Answered by MessagesService, so it does not depend on a hub.
bool HubFacade::rateDialogOpen() const { return MessagesService::get().rateDialogOpen(); }

bool HubFacade::homeBarShown() const { return hub() && hub()->IsBottomNavigationVisible(); }

void HubFacade::setProfileImage(bool checkedInToday) {
    if (UIController* h = hub()) h->SetProfileImage(checkedInToday);
}

void HubFacade::setNoSyncButton(bool shown) {
    if (UIController* h = hub()) h->OpenOrCloseNoSyncButton(shown);
}

// The result tells the caller whether a hub was there to ask, not what the user chose. The type is
// left untouched when there is none.
bool HubFacade::openSureToQuit(int type) {
    UIController* h = hub();
    if (!h) return false;
    Half_SureToQuit::type() = type;
    h->OpenHalf("suretoquit");
    return true;
}

bool HubFacade::openSureToAction(int type) {
    UIController* h = hub();
    if (!h) return false;
    // Must come before OpenHalf: the dialog copies the type in its start, and a value set
    // afterwards would not reach it.
    Half_SureToAction::type() = type;
    h->OpenHalf("suretoaction");
    return true;
}

void HubFacade::block(bool on) {
    if (UIController* h = hub()) h->OpenOrCloseBlockGO(on);
}

bool HubFacade::blocked() const { return hub() && hub()->isBlock(); }

void HubFacade::showValues(bool shown) {
    if (UIController* h = hub()) h->OpenOrCloseValue(shown);
}

void HubFacade::showHomeBar(bool shown, bool animated) {
    if (UIController* h = hub()) h->OpenOrCloseInterface(shown, animated);
}

void HubFacade::showNoSync(bool shown) {
    if (UIController* h = hub()) h->OpenOrCloseNoSync(shown);
}

// False means that no bubble was opened, because the hub or its bubble script is missing.
bool HubFacade::showInfoBubble(engine::Node* anchor, int kind, int day) {
    UIController* h = hub();
    if (!h || !h->alertInfoScript) return false;
    h->alertInfoScript->Open(anchor, kind, day);
    return true;
}

// Walks from the hub to the sheet's script to its panel and gives null as soon as one link is
// missing.
engine::Node* HubFacade::bottomSheetPanel() const {
    UIController* h = hub();
    return h && h->BottomModalScript && h->BottomModalScript->WindowRectTrans ? h->BottomModalScript->WindowRectTrans->node()
                                                                               : nullptr;
}

void HubFacade::openBottomSheet() {
    if (UIController* h = hub()) h->OpenOrCloseBottomModal(true);
}

void HubFacade::openCounterInfo(bool isSeed) {
    if (UIController* h = hub()) h->OpenCounterInfo(isSeed);
}

// With a hub, `then` is handed over together with the close request. Without one no sheet is open,
// so it runs immediately.
void HubFacade::closeBottomSheet(std::function<void()> then) {
    if (UIController* h = hub()) h->OpenOrCloseBottomModal(false, std::move(then));
    else if (then) then();
}

engine::Node* HubFacade::windowLayer() const { return hub() ? hub()->WINDOW_TRANS : nullptr; }

// A window must be given back even after the hub has gone, so HubService takes it in that case
// instead of the call being dropped.
void HubFacade::releaseWindow(engine::Node* window) {
    if (UIController* h = hub()) h->releaseFullWindow(window);
    else HubService::releaseWindow(window);
}

void HubFacade::openDownloadSound() {
    // The hub's own dialog: on its half stack, so the back key and `open` reach it.
    if (UIController* h = hub("the download dialog")) h->Open_DownloadSound();
}

void HubFacade::orchardChanged(int orchardId) {
    if (UIController* h = hub()) h->refreshOrchardBoard(orchardId);
}

void HubFacade::goToOrchard(int orchardId) {
    if (UIController* h = hub()) h->GoToOrchard(orchardId);
}

void HubFacade::changeSceneBackground(int orchardId) {
    if (UIController* h = hub()) h->ChangeSceneBG(orchardId);
}

// The arrow is checked apart from the hub, as it may not be set.
void HubFacade::setOrchardArrowVisible(bool shown) {
    if (UIController* h = hub(); h && h->OrchardBoardArrow) h->OrchardBoardArrow->setActive(shown);
}

// False tells the caller that there was no hub to close the start screen.
bool HubFacade::closeLoadingStart(bool returning) {
    UIController* h = hub();
    if (!h) return false;
    h->CloseLoading_Start(returning);
    return true;
}

void HubFacade::checkNewsAndRewards(bool checkNews) {
    if (UIController* h = hub("checkNewsAndRewards")) h->CheckNewsAndRewards(checkNews);
}

void HubFacade::reloadAfterRestore(bool closeWindows) {
    // The dialog that asked closes itself; the settings window goes with the reload.
    if (UIController* h = hub("the reload after the restore")) h->ReloadDo(nullptr, closeWindows);
}

engine::Node* HubFacade::orchardBoard() const { return hub() ? hub()->OrchardBoardTrans : nullptr; }

// Hands out the node of the bar's rect, or null while the hub or the bar is missing.
engine::Node* HubFacade::homeBar() const {
    UIController* h = hub();
    return h && h->Interface_BottomLeft_RectTrans ? h->Interface_BottomLeft_RectTrans->node() : nullptr;
}

void HubFacade::openInfo(int infoType) {
    if (UIController* h = hub("info")) {
        // Written only once a hub is known to be there, so a skipped call leaves the stored type
        // as it was. OpenHalf follows at once, before another caller can change it.
        Half_Info::infoType() = infoType;
        h->OpenHalf("info");
    }
}

// Only stores the page, which works without a hub; opening the dialog is a separate call that has
// to come after this one.
void HubFacade::setImagePage(const std::string& title, const std::string& content, const std::string& button,
                             const std::string& sprite, std::function<void()> onConfirm) {
    Half_Image::SetPage(title, content, button, sprite, std::move(onConfirm));
}
