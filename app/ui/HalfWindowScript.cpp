/*
 * Runs a dialog from opening to release. onEnable fades and moves the window in while holding a
 * block on the hub, a tap or a caller reaches CloseWindow, and finishClose switches the window off
 * and hands its node back to the hub. The three private flags carry the state between these steps:
 * closing_ lets one close through, openBlocked_ marks that the opening still holds its block, and
 * released_ that the closing block was given back. Every OpenOrCloseBlockGO(true) here needs its
 * matching false, whichever way the window ends.
 */
#include "app/ui/HalfWindowScript.h"

#include "app/core/ObjectInSceenInfo.h"
#include "app/ui/UIController.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/BlurredBackdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;
using engine::TweenManager;
namespace ui = engine::ui;

void HalfWindowScript::addBlurredBackdrop() {
    // Needs the dark backdrop as its anchor, and a second call keeps the blur already there.
    if (!blackImage || blurImage) return;
    // Dimmed by the dark backdrop beneath; it fades in and out with it.
    blurImage = ui::BlurredBackdrop::behind(node(), blackImage->node(), 0);
}

// Reads closeButtons once, so a builder must fill the list before this runs; a button added later
// gets no handler here.
void HalfWindowScript::start() {
    if (blackImage) blackImage->color.a = 0;
    if (blurImage) blurImage->color.a = 0;
    engine::Handle<HalfWindowScript> self(this);
    for (auto* b : closeButtons) {
        if (!b) continue;
        // The tap blocks input for 0.25 s before the window starts to close. The delayed call
        // lifts that block before it looks at self, so the hub is freed even if the window has
        // gone in the meantime.
        b->onClick.add([self] {
            if (!self || self->closing_) return;
            if (auto* hub = UIController::me) hub->OpenOrCloseBlockGO(true);
            SoundService::get().playClick();
            TweenManager::get().delayedCall(0.25f, [self] {
                if (auto* hub = UIController::me) hub->OpenOrCloseBlockGO(false);
                if (self) self->CloseWindow(false);
            });
        });
    }
    if (blackBGButton)
        blackBGButton->onClick.add([self] {
            if (!self || self->closing_) return;
            if (self->can_BG_close) {
                // The action may destroy the window, hence the second look at self before closing.
                if (self->blackBGAction) self->blackBGAction();
                if (self) self->CloseWindow(false);
            } else {
                ObjectInSceenInfo::NotifyTransEffect(self->notifyTrans);
            }
        });
}

// Resets the flags so that an instance switched on again can close again. The slide runs from -500
// to 20 in 0.25 s and settles at 0 in another 0.15 s; the pop grows from 0.75 to 1.03 and settles
// at 1.
void HalfWindowScript::onEnable() {
    closing_ = false;
    released_ = false;
    auto* hub = UIController::me;
    engine::Handle<HalfWindowScript> self(this);
    // First, since the panel may carry the content group whose fade follows.
    if (WindowTrans) TweenManager::get().killAll(WindowTrans);
    if (isStartSoundEffect) SoundService::get().playEffect("pop_cork4", 0.7f, 0.6f);
    OrchardService::get().setTouchCamera(false);
    if (hub) {
        hub->OpenOrCloseBlockGO(true);
        // Set only when a hub took the block, so that unblock, onDisable and CloseWindow know
        // there is one to give back. Whichever comes first clears the flag and the others then
        // skip it.
        openBlocked_ = true;
        if (isTA) {
            hub->OpenOrCloseInterface(false, true);
            hub->OpenOrCloseValue(false);
        }
    }
    if (blackImage) {
        blackImage->node()->setActive(true);
        blackImage->color.a = 0;
        ui::tweenAlpha(blackImage, 0.75f, 0.25f);
    }
    if (blurImage) {
        blurImage->color.a = 0;
        ui::tweenAlpha(blurImage, kBlurAlpha, 0.25f);
    }
    // However the fade ends: content that tweens the panel may kill it on
    // its first frame, and the window must still show and take taps.
    auto unblock = [self] {
        if (!self || !self->openBlocked_) return;
        self->openBlocked_ = false;
        if (self->CG) self->CG->alpha = 1;
        if (UIController::me) UIController::me->OpenOrCloseBlockGO(false);
    };
    if (CG) {
        CG->alpha = 0;
        ui::tweenAlpha(CG, 1, 0.3f).onKill(unblock);
    } else {
        // Without a content group there is no fade to wait for, so a timer of the same 0.3 s lifts
        // the block.
        TweenManager::get().delayedCall(0.3f, unblock).setLink(*node());
    }
    if (WindowTrans) {
        if (animType != 0) {
            WindowTrans->localPosition.y = -500;
            tween(engine::tweenLocalY(WindowTrans, 20, 0.25f)).setEase(Ease::OutSine).onComplete([this] {
                if (WindowTrans) engine::tweenLocalY(WindowTrans, 0, 0.15f).setEase(Ease::InOutSine);
            });
        } else {
            WindowTrans->localPosition.y = 0;
            WindowTrans->localScale = {0.75f, 0.75f, 1};
            tween(engine::tweenScale(WindowTrans, engine::Vec3{1.03f, 1.03f, 1}, 0.125f))
                .setEase(Ease::OutSine)
                .onComplete([this] {
                    if (WindowTrans) engine::tweenScale(WindowTrans, engine::Vec3{1, 1, 1}, 0.1125f).setEase(Ease::InOutSine);
                });
        }
    }
}

void HalfWindowScript::onDisable() {
    if (blackImage) blackImage->color.a = 0;
    if (blurImage) blurImage->color.a = 0;
    if (CG) CG->alpha = 0;
    // An activity window hid the no-sync group with the counters; it comes back.
    if (isTA && UIController::me) UIController::me->OpenOrCloseNoSync(true);
    // A window switched off while it still faded in gives its block back.
    if (openBlocked_ && UIController::me) UIController::me->OpenOrCloseBlockGO(false);
    openBlocked_ = false;
}

void HalfWindowScript::restoreAfterActivity() {
    if (auto* hub = UIController::me) {
        hub->activityWindowClosed();
        hub->OpenOrCloseInterface(true, true);
        hub->OpenOrCloseValue(true);
    }
}

// Last step of a close. released_ is set before the node is handed back, so an onDestroy caused by
// releaseHalf does not lift the block a second time.
void HalfWindowScript::finishClose() {
    if (released_) return;
    released_ = true;
    if (UIController::me) UIController::me->OpenOrCloseBlockGO(false);
    node()->setActive(false);
    if (UIController::me) UIController::me->releaseHalf(node());
}

// A second call while closing does nothing. The immediate form sets the end state and releases the
// window within the call; the other form animates and releases it after 0.45 s.
void HalfWindowScript::CloseWindow(bool immediate) {
    if (closing_) return;
    closing_ = true;
    auto* hub = UIController::me;
    // Trades the opening's block, if still held, for one that lasts until finishClose or
    // onDestroy. The flag is cleared before killAll below, because killing the fade can run
    // unblock, which would otherwise give the block back again.
    if (openBlocked_ && hub) hub->OpenOrCloseBlockGO(false);
    openBlocked_ = false;
    if (hub) hub->OpenOrCloseBlockGO(true);
    if (WindowTrans) TweenManager::get().killAll(WindowTrans);
    if (immediate) {
        if (blackImage) blackImage->color.a = 0;
        if (blurImage) blurImage->color.a = 0;
        if (CG) CG->alpha = 0;
        if (WindowTrans) WindowTrans->localPosition.y = -400;
        const bool ta = isTA;
        const bool egg = isFromEgg;
        finishClose();  // may destroy this window: nothing of it is read after
        if (ta) restoreAfterActivity();
        if (!egg) OrchardService::get().setTouchCamera(true);
        return;
    }
    auto done = [this] { finishClose(); };
    // Both backdrops wait 0.2 s, while the panel drops, and then fade for 0.25 s. That makes 0.45
    // s, the same as the timer used when there is no dark backdrop, so finishClose comes at the
    // same moment either way.
    if (blurImage) tween(ui::tweenAlpha(blurImage, 0, 0.25f)).setDelay(0.2f);
    if (blackImage)
        tween(ui::tweenAlpha(blackImage, 0, 0.25f)).setDelay(0.2f).onComplete(done);
    else
        tween(TweenManager::get().delayedCall(0.45f, done)).setLink(*node());
    if (CG)
        tween(ui::tweenAlpha(CG, 0.1f, 0.05f)).onComplete([this] {
            if (CG) ui::tweenAlpha(CG, 0, 0.025f);
        });
    if (WindowTrans) engine::tweenLocalY(WindowTrans, -400, 0.2f);
    // Captures nothing of the window, so the home bar and counters return even if the window is
    // destroyed first.
    if (isTA) TweenManager::get().delayedCall(0.25f, [] { restoreAfterActivity(); });
    if (!isFromEgg) OrchardService::get().setTouchCamera(true);
}

void HalfWindowScript::onDestroy() {
    // Released by someone else while its close still ran: the close's block
    // is given back here, since finishClose will not run.
    if (closing_ && !released_) {
        released_ = true;
        if (UIController::me) UIController::me->OpenOrCloseBlockGO(false);
    }
}
