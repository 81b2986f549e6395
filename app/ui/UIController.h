#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/InputBlocker.h"
#include "app/ui/PopupQueue.h"
#include "app/ui/ScreenClass.h"
#include "app/ui/WindowTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class PrefabHandle;
namespace ui {
class Canvas;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace engine
class AlertInfoScript;
class BulletScreenScript;
class DownBubbleScript;
class HalfWindowScript;
class LoadingScript;

// The one UI hub: every screen opens, stacks and closes through it by its
// window key. It owns the input blockers, the popup queue, the home screen's
// bar and counters, the scenery and the busy overlay.
class UIController : public engine::Component {
public:
    static inline UIController* me = nullptr;

    // Builds the interface root (canvases, layers, home screen, overlay) with
    // the hub on it, and returns the hub.
    static UIController* build();
    // The scene "Hub": the home screen on its own.
    static void registerScene();
    static constexpr const char* kSceneName = "Hub";

    // Any key of the window table, whatever its kind. False for an unknown key.
    bool open(const std::string& key);
    // A half window that its module keeps for the whole run (it holds a
    // download that outlives a close): made by `build` under the half layer
    // on first open, then shown and hidden in place. It stays on the half
    // stack while it is active. Registered before or after the hub is built.
    using DialogBuilder = std::function<engine::Node*(engine::Node* parent)>;
    static void registerKeptDialog(const std::string& key, DialogBuilder build);
    // The kept dialog of `key`, once made.
    engine::Node* keptDialog(const std::string& key) const;

    // Full windows.
    void openWindow(const std::string& key, bool pushWindowToStack = true);
    void destroyWindow();
    void destroyAllWindow();
    // Called by a full window at the end of its close: that window leaves the
    // stack, wherever it is on it (a window not on the stack only goes away).
    void releaseFullWindow(engine::Node* window);

    // Half and activity windows.
    void OpenHalf(const std::string& key);
    void OpenTA(const std::string& key);
    void destroyHalf();
    void releaseHalf(engine::Node* window);
    void activityWindowClosed();

    // Right panels.
    void openRight(const std::string& key);
    void openRightOverTA(const std::string& key);
    void closeTopRight();
    void closeAllRights();
    void destroyRight();

    // Blockers. The main one counts its holders; see InputBlocker.
    void OpenOrCloseBlockGO(bool isOpen);
    void OpenOrCloseSecondBlockGO(bool isOpen);
    bool isBlock() const { return blocker_.isBlocked(); }

    // Popup queue and post-session gate.
    void AddHalfWindowToCache(const std::string& key) { queue_.add(key); }
    void CheckAndShowCachedHalfWindow(float delay);
    bool hasCheckOrReclaimOrPSMCachedHalfWindow() const { return queue_.hasPostSessionKind(); }
    void CheckNewsAndRewards(bool checkNews);
    void CheckPostSessionHalfPage();
    bool CanShowPostSessionMessage(int version, int orchardId) const;
    void CancelPendingPostSessionMessage() { ++postSessionMessageVersion; }
    int postSessionMessageVersion = 0;
    const PopupQueue& popupQueue() const { return queue_; }

    // Busy overlay around a delay, or around a task.
    void FakeLoading(float delay, std::function<void()> startAction, std::function<void()> completeAction);
    // The overlay stays up until `isDone` holds and `minimalDelay` has passed;
    // then it closes, also when the task failed, and `onClosed` runs.
    void FakeLoadingAsync(float minimalDelay, std::function<bool()> isDone, std::function<void()> onClosed = {});
    LoadingScript* loadingScript = nullptr;
    AlertInfoScript* alertInfoScript = nullptr;

    // Home screen.
    void OpenOrCloseInterface(bool isOpen, bool isAnimation);
    void OpenOrCloseValue(bool isOpen);
    void OpenOrCloseNoSync(bool isOpen);
    void setSceneryShown(bool back, bool front);
    // The back scenery's screen glides back to where it rests (a full
    // window's close; the scenes that move it leave it elsewhere).
    void MoveBackSceneryScreenHome(float seconds);
    // The no-sync button in its full form until the learner has opened its
    // explanation once, then in its small form; or neither.
    void OpenOrCloseNoSyncButton(bool isOpen);
    // Where both no-sync buttons sit, applied each time they show.
    struct NoSyncButtonLayout {
        engine::Vec2 anchorMin{1, 0.5f}, anchorMax{1, 0.5f}, pivot{1, 0.5f}, anchoredPosition{0, 0};
    };
    NoSyncButtonLayout NoSyncButton_DefaultLayout;
    void SwitchNoSyncButtonAnchorPosition();
    static void ApplyNoSyncButtonLayout(engine::ui::RectTransform* rectTransform, const NoSyncButtonLayout& layout);
    // A one-line banner; ignored while one shows.
    void OpenBulletScreen(const std::string& text);
    engine::Node* BulletScreenGO = nullptr;
    BulletScreenScript* bulletScreenScript = nullptr;
    // Confetti and fireworks (the celebration's effects).
    class Celebration* celebration = nullptr;
    // The orchard loading overlay for a move to another orchard.
    void Show_Loading_Scene(int orchardId);
    // The profile button's look on a day with a check-in.
    void SetProfileImage(bool checkedIn);
    void ChangeSceneBG(int whichOrchardId);
    // The orchard board names the orchard shown (its number, or its exam,
    // slang or idiom name), in the interface language.
    void refreshOrchardBoard(int orchardId);
    // The warm reload after a restore, a login that brought data back, an
    // orchard reset or the end of the first-run road: settings, language,
    // scenery, turtles, plots, voice packs and counters come again from the
    // store, without a restart. With `closeWindow`, `halfWindow` (when given)
    // and the settings window close 0.35 s later; the start-up popups follow
    // once the orchard board has risen.
    void ReloadDo(HalfWindowScript* halfWindow, bool closeWindow);
    void GoToOrchard(int orchardId);
    // The start loading screen: hidden with a fade (`stopWatchdog` also
    // stops its watchdog), or shown again.
    void CloseLoading_Start(bool stopWatchdog);
    void OpenLoading_Start();
    // The houses on the orchard's edge step aside while the scenery window is open.
    void OpenHouses();
    void CloseHouses();
    engine::Node* Houses = nullptr;
    engine::Node* OrchardBoardTrans = nullptr;
    engine::Node* OrchardBoardArrow = nullptr;
    // Confetti, the graduation banner and fireworks.
    void Celebrate();
    // The voice-pack download dialog, through the window table.
    void Open_DownloadSound();
    static constexpr const char* kDownloadSoundKey = "downloadsound";
    bool bottomNavigationRequestedVisible = true;
    bool IsBottomNavigationVisible() const;

    // A counter's tap: the bottom sheet closes, then the seed's or the fruit's info.
    void OpenCounterInfo(bool isSeed);
    // The orchard's bottom sheet. A close runs `callback` once the sheet is gone.
    void OpenOrCloseBottomModal(bool isOpen, std::function<void()> callback = {});
    // A tap on the word-list, turtle-shop or scenery button while a sheet is
    // up closes the sheet first and then acts.
    void CheckIfHitUI(engine::Node* hit);
    engine::Node* BottomModal = nullptr;
    DownBubbleScript* BottomModalScript = nullptr;

    // Stacks, read by the back key and by tests.
    int halfGO_count() const { return int(halves_.size()); }
    int windowCount() const { return int(windows_.size()); }
    int rightCount() const { return int(rights_.size()); }
    engine::Node* topWindow() const;
    engine::Node* topHalf() const;
    engine::Node* topRight() const;
    bool uiCameraOn() const;
    bool mainCanvasTakesInput() const;
    engine::Vec2 canvasSize() const;
    const ScreenLayout& screenLayout() const { return layout_; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    std::string typeName() const override { return "UIController"; }

    // Layers, found by the window components.
    engine::ui::Canvas* CANVAS = nullptr;
    engine::ui::Canvas* Canvas_UI3D = nullptr;
    engine::Node* Cam_UI3D_GO = nullptr;
    engine::Node* WINDOW_TRANS = nullptr;
    engine::Node* HALF_TRANS = nullptr;
    engine::ui::RectTransform* WindowRectTrans = nullptr;
    engine::ui::RectTransform* RightRectTrans = nullptr;
    engine::ui::Image* RightBlackImage = nullptr;
    engine::Node* InterfaceGO = nullptr;
    engine::ui::RectTransform* Interface_BottomLeft_RectTrans = nullptr;
    engine::ui::CanvasGroup* Interface_Value_CG = nullptr;
    engine::ui::CanvasGroup* Interface_NoSync_CG = nullptr;
    engine::Node* BackSceneGO = nullptr;
    engine::Node* FrontSceneGO = nullptr;
    engine::Node* BlockGO = nullptr;
    engine::Node* SecondBlockGO = nullptr;

private:
    // A right panel, over the main screen or over an activity window.
    void openRightPanel(const std::string& key, bool overActivity);
    struct Stacked {
        engine::Handle<engine::Node> node;
        std::shared_ptr<engine::PrefabHandle> handle;  // null: made at once, destroyed on release
        bool activity = false;
        bool popup = false;
        bool kept = false;  // hidden on release, never destroyed
    };
    struct Pending {
        std::shared_ptr<engine::PrefabHandle> handle;
        WindowEntry entry;
        bool popup = false;
        bool overActivity = false;
    };
    void openLoaded(const WindowEntry& e, bool popup, bool overActivity);
    void completeLoad(Pending& p);
    void pushRight(engine::Node* panel, std::shared_ptr<engine::PrefabHandle> handle, bool overActivity);
    void enterRightLayer();
    void exitRightLayer();
    void releaseStacked(Stacked& s);
    void popupFinished(bool opened);
    void restoreAfterRights();
    void wireHomeButtons();
    void refreshTexts();
    static void ensureFactory(const WindowEntry& e);
    bool openKeptDialog(const std::string& key, bool popup);
    void pruneHiddenKeptDialogs();
    void reloadAfterDelay(engine::Handle<HalfWindowScript> half, bool hadHalf, bool closeWindow);
    void orchardAfterDelay(int orchardId);
    void riseOrchardBoard();

    InputBlocker blocker_;
    InputBlocker second_;
    PopupQueue queue_;
    ScreenLayout layout_;
    std::vector<Stacked> windows_, halves_, rights_;
    std::vector<Pending> pending_;
    bool focused_ = true;
    bool restoreCanvasInputAfterRight_ = false;
    int rightSiblingIndexBeforeTAOverlay_ = -1;
    int languageSubscription_ = 0;
    std::vector<std::pair<std::string, engine::Handle<engine::Node>>> keptDialogs_;
    int reloadRequest_ = 0;  // a second reload drops the first one's late steps
    float boardHomeY_ = 0;
    engine::Handle<engine::Node> loadingStart_;  // found while shown, kept for a later show
};
