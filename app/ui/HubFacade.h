/*
 * Puts the hub's windows, popups, busy overlay, bottom sheet and start-up screens behind the
 * HubService interface, so a caller needs only HubService::get(). It declares no data members, so
 * the state its answers report is kept elsewhere. Of the virtual functions declared in HubService,
 * only quitApp is not overridden: the base's version, which asks the engine to quit, stays in
 * force.
 */
#pragma once
#include "app/ui/HubService.h"

// The hub's facade over the scene's UIController; a call while no hub is
// built does nothing.
class HubFacade : public HubService {
public:
    void openWindow(const std::string& key) override;
    void openHalf(const std::string& key) override;
    void openActivity(const std::string& key) override;
    void openRight(const std::string& key) override;
    void openRightOverActivity(const std::string& key) override;
    void closeTopRight() override;
    bool hasHalfWindowOpen() const override;
    engine::Node* topHalf() const override;
    void queuePopup(const std::string& key) override;
    void showQueuedPopups(float delay) override;
    bool rewardPopupQueued() const override;
    void checkPostSessionPage() override;
    void cancelPostSessionPage() override;
    void busy(Busy state) override;
    // A caller may put its next step in `then`: the base runs it too, at once, so an override that
    // dropped it would leave that caller waiting.
    void busyFor(float seconds, std::function<void()> then = {}) override;
    void showBulletScreen(const std::string& text) override;
    void playCelebration() override;
    bool homeBarShown() const override;
    bool rateDialogOpen() const override;
    void setProfileImage(bool checkedInToday) override;
    void setNoSyncButton(bool shown) override;
    // The default must stay equal to the base's: default arguments follow the static type, so a
    // call through HubService& takes the value written there, not this one.
    bool openSureToQuit(int type = 3) override;
    bool openSureToAction(int type) override;
    void block(bool on) override;
    bool blocked() const override;
    void showValues(bool shown) override;
    void showHomeBar(bool shown, bool animated) override;
    void showNoSync(bool shown) override;
    bool showInfoBubble(engine::Node* anchor, int kind, int day) override;
    engine::Node* bottomSheetPanel() const override;
    void openBottomSheet() override;
    void openCounterInfo(bool isSeed) override;
    void closeBottomSheet(std::function<void()> then = {}) override;
    engine::Node* windowLayer() const override;
    void releaseWindow(engine::Node* window) override;
    void openDownloadSound() override;
    void changeSceneBackground(int orchardId) override;
    void orchardChanged(int orchardId) override;
    void goToOrchard(int orchardId) override;
    void setOrchardArrowVisible(bool shown) override;
    bool closeLoadingStart(bool returning) override;
    void checkNewsAndRewards(bool checkNews) override;
    void reloadAfterRestore(bool closeWindows = true) override;
    engine::Node* orchardBoard() const override;
    engine::Node* homeBar() const override;
    void openInfo(int infoType) override;
    void setImagePage(const std::string& title, const std::string& content, const std::string& button,
                      const std::string& sprite, std::function<void()> onConfirm) override;
};
