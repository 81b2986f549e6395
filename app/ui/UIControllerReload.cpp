// The hub's warm reload, the start loading screen, the houses, the
// celebration and the download dialog's opener.
#include <algorithm>

#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/LoadingStartScript.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/ui/FullWindowScript.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/UIController.h"
#include "app/core/StoreService.h"
#include "app/orchard/OrchardService.h"
#include "app/settings/SettingsService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;
using engine::Handle;
using engine::Node;
using engine::TweenManager;
namespace ui = engine::ui;

namespace {
constexpr float kReloadDelay = 0.35f;
// Counted from the start of riseOrchardBoard, not from the request. Leaving out the time the
// loading itself takes, the board starts to move 0.35 + 1.9 = 2.25 s after a reload is asked for
// and lands 0.75 s later, at 3.0 s.
constexpr float kBoardDelay = 1.9f;
constexpr float kBoardRise = 0.75f;
// The board comes up from below its place; the orchard's own units put it
// 325 below, which is the same distance in the canvas's.
constexpr float kBoardDrop = 325;
// The houses step down out of the scenery window's way.
constexpr float kHousesDown = -260;
}  // namespace

// Works in two halves: stored state, language and loading scene at once, then reloadAfterDelay for
// the heavy part. The statics languageCode and startOrchardID are read only after
// reloadStoredState, so any value it refreshes is the one used here.
void UIController::ReloadDo(HalfWindowScript* halfWindow, bool closeWindow) {
    if (FrontSceneGO) FrontSceneGO->setActive(true);
    StoreService::get().reloadStoredState();
    SettingsService::get().initializeCheckinDoses();
    if (!GameManager::languageCode.empty()) engine::Localization::setCurrentLanguage(GameManager::languageCode);
    // A negative stored id falls back to the first orchard: -1 becomes 0.
    const int orchard = std::max(0, GameManager::startOrchardID);
    Show_Loading_Scene(orchard);
    // Each request takes its own number, and the delayed step runs only if that number is still
    // current. With requests 1 and 2 inside 0.35 s, the callback of 1 finds 2 in the counter and
    // does nothing.
    const int request = ++reloadRequest_;
    // A handle rather than the raw pointer goes into the callback, because the window may be
    // destroyed during the wait.
    Handle<HalfWindowScript> half(halfWindow);
    const bool hadHalf = halfWindow != nullptr;
    after(kReloadDelay, [this, request, half, hadHalf, closeWindow] {
        // A later reload owns the rest.
        if (reloadRequest_ == request) reloadAfterDelay(half, hadHalf, closeWindow);
    });
}

void UIController::reloadAfterDelay(Handle<HalfWindowScript> half, bool hadHalf, bool closeWindow) {
    const int orchard = std::max(0, GameManager::startOrchardID);
    ChangeSceneBG(orchard);
    if (OrchardBoardArrow) OrchardBoardArrow->setActive(!GameManager::hasShowTurtleIntro);
    // The same orchard loads again too.
    Data_Plot::orchard_id = -1;
    OrchardService& orchards = OrchardService::get();
    orchards.reload(orchard);
    SoundService::get().loadAssets();
    orchards.refreshCounters();
    if (closeWindow) {
        if (hadHalf && half) half->CloseWindow();
        if (!SettingsService::get().closeSettingsWindow()) {
            // Until the settings screen closes itself, its window is closed here.
            for (auto& w : windows_)
                if (w.node && w.node->name() == "settings") {
                    // A window node without the script has no CloseWindow to call, so it is
                    // released directly.
                    if (auto* f = w.node->getComponent<FullWindowScript>())
                        f->CloseWindow();
                    else
                        releaseFullWindow(w.node.get());
                    // Leaving the loop here also means the iterator is not used again, which
                    // matters if closing the window changes windows_.
                    break;
                }
        }
    }
    riseOrchardBoard();
}

// Shared last step of a reload and an orchard change. Both paths end in
// CheckNewsAndRewards(false): at once when there is no board to move, otherwise when the board has
// landed.
void UIController::riseOrchardBoard() {
    auto* board = OrchardBoardTrans ? ui::RectTransform::of(OrchardBoardTrans) : nullptr;
    if (!board) {
        CheckNewsAndRewards(false);
        return;
    }
    TweenManager::get().killAll(OrchardBoardTrans);
    // The start is derived from the saved home position, not from where the board is now, so a
    // rise cut short does not shift the next one. With a home of 40 the board starts at -285 and
    // ends at 40.
    board->anchoredPosition.y = boardHomeY_ - kBoardDrop;
    const int request = reloadRequest_;
    tween(ui::tweenAnchoredY(board, boardHomeY_, kBoardRise)).setDelay(kBoardDelay).onComplete([this, request] {
        // The rise takes over two seconds with its delay, so a newer request can arrive meanwhile;
        // its own rise then makes this check instead.
        if (reloadRequest_ == request) CheckNewsAndRewards(false);
    });
}

void UIController::GoToOrchard(int orchardId) {
    // Valid ids run from 0 to 14. Others are turned away before the loading scene, the stored id
    // or the counter is touched.
    if (orchardId < 0 || orchardId > 14) {
        engine::Log::tagged(engine::LogLevel::Warning, "UI", "no orchard " + std::to_string(orchardId) + " to go to");
        return;
    }
    if (FrontSceneGO) FrontSceneGO->setActive(true);
    Show_Loading_Scene(orchardId);
    // Stored before the wait, so a quit during the switch still opens the chosen orchard.
    GameManager::startOrchardID = orchardId;
    StoreService::get().saveUserValue("startOrchardID", std::to_string(orchardId));
    // The same counter as a reload: whichever came last owns the late steps.
    const int request = ++reloadRequest_;
    after(kReloadDelay, [this, request, orchardId] {
        if (reloadRequest_ == request) orchardAfterDelay(orchardId);
    });
}

// The delayed half of GoToOrchard. Unlike reloadAfterDelay it leaves the sound assets alone, and
// the window it closes is the map.
void UIController::orchardAfterDelay(int orchardId) {
    ChangeSceneBG(orchardId);
    OrchardService& orchards = OrchardService::get();
    orchards.reload(orchardId);  // turtles before plots
    orchards.refreshCounters();
    refreshOrchardBoard(orchardId);
    for (auto& w : windows_)
        if (w.node && w.node->name() == "map") {
            if (auto* f = w.node->getComponent<FullWindowScript>()) f->CloseWindow();
            else releaseFullWindow(w.node.get());
            break;
        }
    riseOrchardBoard();
}

namespace {
// Returns the start screen from the remembered node if that still carries the script, and
// otherwise searches the scene and updates the caller's handle. The result is null when no such
// screen exists.
LoadingStartScript* startScreen(Handle<Node>& remembered) {
    if (remembered)
        if (auto* s = remembered->getComponent<LoadingStartScript>()) return s;
    auto* s = engine::Engine::current().findObjectOfType<LoadingStartScript>();
    if (s) remembered = s->node();
    return s;
}
}  // namespace

void UIController::CloseLoading_Start(bool stopWatchdog) {
    auto* screen = startScreen(loadingStart_);
    if (!screen) return;
    if (stopWatchdog) screen->StopLoadingFallback();
    Node* n = screen->node();
    auto* cg = n->getComponent<ui::CanvasGroup>();
    if (!cg) cg = n->addComponent<ui::CanvasGroup>();
    // Earlier tweens on the node are cleared first, so a quick open and close do not pull the
    // alpha both ways.
    TweenManager::get().killAll(n);
    Handle<Node> h(n);
    // The node is switched off only once the fade is done, and through a handle since it may be
    // gone by then.
    ui::tweenAlpha(cg, 0, 0.2f).onComplete([h] {
        if (h) h->setActive(false);
    });
}

void UIController::OpenLoading_Start() {
    auto* screen = startScreen(loadingStart_);
    if (!screen) return;
    Node* n = screen->node();
    n->setActive(true);
    auto* cg = n->getComponent<ui::CanvasGroup>();
    if (!cg) cg = n->addComponent<ui::CanvasGroup>();
    TweenManager::get().killAll(n);
    // Each opening fades in from fully transparent, even when it interrupts a closing fade
    // halfway.
    cg->alpha = 0;
    ui::tweenAlpha(cg, 1, 0.2f);
}

void UIController::OpenHouses() {
    auto* rt = Houses ? ui::RectTransform::of(Houses) : nullptr;
    if (!rt) return;
    TweenManager::get().killAll(Houses);
    // The resting height of the houses is 0, so this undoes CloseHouses from whatever height they
    // have reached.
    ui::tweenAnchoredY(rt, 0, 0.4f);
}

void UIController::CloseHouses() {
    auto* rt = Houses ? ui::RectTransform::of(Houses) : nullptr;
    if (!rt) return;
    TweenManager::get().killAll(Houses);
    // InBack first pulls slightly the other way, so the houses lift a little above their start
    // before dropping to -260.
    ui::tweenAnchoredY(rt, kHousesDown, 0.6f).setEase(Ease::InBack);
}

void UIController::Celebrate() {
    HubService::get().playCelebration();
    OpenBulletScreen(ObjectInSceenInfo::GetLanguage("畢業快樂"));
}

void UIController::Open_DownloadSound() { open(kDownloadSoundKey); }
