/*
 * Keeps an eye blinking in an endless cycle. onEnable starts a 1 s timer that calls Wink, and the
 * end of each cycle calls Wink again. The lids and the dark part run as two parallel sequences;
 * the dark part's carries the pause and the restart when there is one. Disabling stops the timer
 * and the tweens.
 */
#include "app/ui/T2D_eyeWink.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

void T2D_eyeWink::stopTweens() {
    engine::killTweens(node());
    if (auto* b = blackTrans.get()) engine::killTweens(b);
}

void T2D_eyeWink::onEnable() {
    stopTweens();
    // A blink cut short by disabling can leave the eye partly closed, so both scales start again
    // from 1.
    node()->localScale.y = 1;
    if (auto* b = blackTrans.get()) b->localScale.y = 1;
    wink_tweener.kill();
    wink_tweener = tween(engine::TweenManager::get().delayedCall(1.f, [this] { Wink(); }));
}

void T2D_eyeWink::onDisable() {
    wink_tweener.kill();
    stopTweens();
}

void T2D_eyeWink::Wink() {
    if (!isActiveAndEnabled()) return;
    stopTweens();
    ++cycles_;
    // With t = 0.05 one blink is 0.05 closing, 0.025 held shut and 0.05 opening, so the double
    // blink lasts 0.25 s before the pause.
    const float t = time_wink;
    auto& tm = engine::TweenManager::get();
    engine::Node* eye = node();
    using engine::Ease;
    auto next = [this] { Wink(); };
    auto lids = tm.sequence();
    lids.append(engine::tweenScaleY(eye, 0.2f, t).setEase(Ease::Linear))
        .append(engine::tweenScaleY(eye, 1.f, t).setDelay(t * 0.5f).setEase(Ease::Linear))
        .append(engine::tweenScaleY(eye, 0.2f, t).setEase(Ease::Linear))
        .append(engine::tweenScaleY(eye, 1.f, t).setDelay(t * 0.5f).setEase(Ease::Linear));
    engine::Node* black = blackTrans.get();
    if (!black) {
        // No dark part to carry the pause: the eye's own chain starts the next cycle.
        tween(lids.appendInterval(time_wink2)).onComplete(next);
        return;
    }
    // The dark part is a child of the eye, so at the closed end 5 * 0.2 = 1 restores its full
    // height. The steps match the lids' timing, and the last tween changes nothing: its delay is
    // the pause.
    tween(tm.sequence())
        .append(engine::tweenScaleY(black, 5.f, t).setEase(Ease::Linear))
        .append(engine::tweenScaleY(black, 1.f, t).setDelay(t * 0.5f).setEase(Ease::Linear))
        .append(engine::tweenScaleY(black, 5.f, t).setEase(Ease::Linear))
        .append(engine::tweenScaleY(black, 1.f, t).setDelay(t * 0.5f).setEase(Ease::Linear))
        .append(engine::tweenScaleY(black, 1.f, 0).setDelay(time_wink2).setEase(Ease::Linear))
        .onComplete(next);
}
