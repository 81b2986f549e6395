/*
 * Slides a page in from below and out again, switching the scenery, home interface, touch camera,
 * music and input blocker along with it. onEnable starts the opening; CloseWindow, called by the
 * close button or from code, runs the exit as a set of timed steps and ends by deactivating the
 * node and releasing it to the hub. The hub's blocker is counted, so openBlocked_ marks the
 * opening's count, and closing_ lets one exit run per activation. Delayed steps read
 * UIController::me again when they fire, since the hub may have gone by then.
 */
#include "app/ui/FullWindowScript.h"

#include "app/core/GameManager.h"
#include "app/ui/ScreenClass.h"
#include "app/ui/UIController.h"
#include "app/core/LoadingSceneScript.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;
using engine::TweenManager;
namespace ui = engine::ui;

namespace {
float canvasHeight(const engine::Node* n) {
    auto* hub = UIController::me;
    (void)n;
    // Without a hub the slides are measured with a height of 2436.
    return hub ? hub->canvasSize().y : 2436.0f;
}
}  // namespace

void FullWindowScript::awake() {
    if (!rectTrans) rectTrans = ui::RectTransform::of(node());
    // Parked below the screen until onEnable places it for the slide.
    if (rectTrans) rectTrans->anchoredPosition.y = -float(ui::Screen::get().height()) - 300;
    if (blackImage) blackImage->color.a = 0;
}

void FullWindowScript::start() {
    if (!closeButton) return;
    engine::Handle<FullWindowScript> self(this);
    closeButton->onClick.add([self] {
        if (!self || self->closing_) return;
        // Input is blocked during the 0.07 s wait; that count is given back before CloseWindow
        // takes its own.
        if (auto* hub = UIController::me) hub->OpenOrCloseBlockGO(true);
        TweenManager::get().delayedCall(0.07f, [self] {
            if (auto* hub = UIController::me) hub->OpenOrCloseBlockGO(false);
            if (!self) return;
            self->CloseWindow(false, "");
            if (self->isCloseSoundEffect) SoundService::get().playEffect("woosh3", 0.2975f);
        }).setLink(*self->node());
    });
}

void FullWindowScript::onEnable() {
    closing_ = false;
    auto* hub = UIController::me;
    auto& tm = TweenManager::get();
    if (rectTrans) {
        tm.killAll(rectTrans->node());
        rectTrans->anchoredPosition.y = -float(ui::Screen::get().height()) - 900;
    }
    if (hub) {
        hub->OpenOrCloseBlockGO(true);
        // Marks the opening's count. Whichever comes first, the end of the first slide,
        // CloseWindow or onDisable, gives it back and clears the flag, so it is released once.
        openBlocked_ = true;
        if (isCloseInterface) {
            hub->OpenOrCloseInterface(false, false);
            hub->OpenOrCloseValue(false);
        }
    }
    if (isOpenSoundEffect)
        tm.delayedCall(0.1f, [] { SoundService::get().playEffect("woosh3", 0.2975f); }).setLink(*node());
    if (rectTrans) {
        // With a canvas 2436 high the page starts at -2636, overshoots to 25 and settles at 0.
        rectTrans->anchoredPosition.y = -(200 + canvasHeight(node()));
        tween(ui::tweenAnchoredY(rectTrans, 25, 0.35f)).setEase(Ease::OutSine).onComplete([this] {
            if (openBlocked_ && UIController::me) UIController::me->OpenOrCloseBlockGO(false);
            openBlocked_ = false;
            tween(ui::tweenAnchoredY(rectTrans, 0, 0.2f)).setEase(Ease::InOutSine).onComplete([this] {
                // The scenery goes last, when the page is at rest over it; hiding it earlier would
                // empty the view behind the rising page.
                if (UIController::me) UIController::me->setSceneryShown(!isCloseScene, !isCloseFrontScene);
            });
        });
    } else if (hub) {
        // Nothing slides here, so no tween would give the count back.
        hub->OpenOrCloseBlockGO(false);
        openBlocked_ = false;
    }
    if (TopCG) {
        tm.killAll(TopCG->node());
        TopCG->alpha = 0;
        ui::tweenAlpha(TopCG, 1, 0.4f).setDelay(0.4f);
    }
    if (blackImage) {
        blackImage->raycastTarget = true;
        tm.killAll(blackImage->node());
        blackImage->color.a = 0;
        ui::tweenAlpha(blackImage, alpha_blackImage, 0.4f).setDelay(0.25f);
    }
    OrchardService::get().setTouchCamera(false);
    if (isFadeBGM) SoundService::get().fadeMusic(0.3f, 0.6f);
}

void FullWindowScript::CloseWindow(bool isFromEgg, const std::string& openWindowAfterClose) {
    if (closing_) return;  // one close per opening: a second tap must not release twice
    closing_ = true;
    auto* hub = UIController::me;
    auto& tm = TweenManager::get();
    engine::Node* me = node();
    if (openBlocked_ && hub) hub->OpenOrCloseBlockGO(false);  // closed while still sliding in
    openBlocked_ = false;
    if (hub) {
        hub->OpenOrCloseBlockGO(true);
        if (isBackToScene) {
            hub->OpenOrCloseInterface(true, false);
            hub->setSceneryShown(true, true);
        }
        // The unblock is the hub's, not the window's: it must happen even when
        // the window is gone by then.
        tm.delayedCall(time_CloseAndDisableBlock, [] {
            if (UIController::me) UIController::me->OpenOrCloseBlockGO(false);
        });
    }
    if (!isFromEgg) OrchardService::get().setTouchCamera(true, true);
    // The orchard's camera back to its resting height (a tablet's also kept
    // from resting left of the field), and the back scenery's screen home.
    OrchardService::get().cameraBackFromWindow(!isFromEgg && GameManager::TheDevice == int(ScreenClass::Tablet), 0.5f);
    if (hub) hub->MoveBackSceneryScreenHome(0.5f);
    const bool silent = isFromEgg;
    if (rectTrans) {
        // Stops an opening still under way, whose last step would hide the scenery just brought
        // back.
        tm.killAll(rectTrans->node());
        ui::tweenAnchoredY(rectTrans, -(500 + canvasHeight(me)), 0.3f)
            .setDelay(0.1f)
            .setEase(Ease::OutSine)
            .onComplete([silent] {
                // The two tests are joined before the choice is made: the music goes to 0 from the
                // egg or while a LoadingSceneScript exists, otherwise to 1.
                SoundService::get().fadeMusic(silent || LoadingSceneScript::me ? 0.0f : 1.0f, 1.0f);
            });
    }
    if (isCloseInterface && hub)
        tm.delayedCall(0.2f, [] {
            if (!UIController::me) return;
            UIController::me->OpenOrCloseValue(true);
            UIController::me->OpenOrCloseNoSync(true);
        }).setLink(*me);
    if (TopCG) ui::tweenAlpha(TopCG, 0, 0.1f);
    // Every window leaves the stack at the end of its close, with or without a
    // backdrop to fade.
    auto finish = [this] {
        engine::Node* n = node();
        // Switching off runs onDisable, which finds openBlocked_ already false and releases
        // nothing; the hub then receives an inactive node.
        n->setActive(false);
        if (UIController::me) UIController::me->releaseFullWindow(n);
    };
    if (blackImage) {
        tm.killAll(blackImage->node());
        tween(ui::tweenAlpha(blackImage, 0, 0.6f)).onComplete(finish);
    } else {
        tween(tm.delayedCall(0.6f, finish)).setLink(*me);
    }
    if (!openWindowAfterClose.empty()) {
        // Copied, because the caller's string may be gone when the call fires 0.6 s later. That
        // call is not linked to this node, so the next window opens even if this one is destroyed
        // first.
        const std::string next = openWindowAfterClose;
        tm.delayedCall(0.6f, [next] {
            if (UIController::me) UIController::me->openWindow(next);
        });
    }
}

void FullWindowScript::onDisable() {
    // Taken away while it still slid in (a reload, destroyAllWindow): its
    // block goes with it.
    if (openBlocked_ && UIController::me) UIController::me->OpenOrCloseBlockGO(false);
    openBlocked_ = false;
}
