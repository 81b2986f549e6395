/*
 * Loops the illustrations by letting one completion per cycle call cycle() again; a second one
 * would start overlapping cycles. swing() chains two turns on one target. In each class one target
 * drives the loop, and without it the motion does not repeat.
 */
#include "app/ui/effects/Ani_Challenge.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;
namespace ui = engine::ui;

void Ani_ChallengeBase::onEnable() {
    stopHands();
    cycle();
}

void Ani_ChallengeBase::onDisable() { stopAll(); }

void Ani_ChallengeBase::swing(engine::Node* target, float a1, float t1, float a2, float t2, bool restartsCycle) {
    if (!target) return;
    // a2 and t2 are copied into the callback, which runs after swing() has returned.
    tween(engine::tweenRotationZ(target, a1, t1).setEase(Ease::InOutSine)).onComplete([=, this] {
        auto second = tween(engine::tweenRotationZ(target, a2, t2).setEase(Ease::InOutSine));
        if (restartsCycle) second.onComplete([this] { cycle(); });
    });
}

void Ani_ChallengeA::stopHands() {
    engine::killTweens(Hand_R);
    engine::killTweens(Hand_L);
}

void Ani_ChallengeA::cycle() {
    stopHands();
    swing(Hand_L, -30, 0.5f, -33, 0.6f, true);
}

void Ani_ChallengeB::stopHands() {
    engine::killTweens(Hand_R);
    engine::killTweens(Hand_L);
}

void Ani_ChallengeB::stopAll() {
    stopHands();
    if (RectTrans_Card) engine::killTweens(RectTrans_Card->node());
}

void Ani_ChallengeB::cycle() {
    stopHands();
    swing(Hand_R, 150, 0.7f, 160, 0.8f, false);
    swing(Hand_L, -30, 0.7f, -20, 0.8f, false);
    // The card drives this loop, taking 0.7 + 0.8 = 1.5 s like the hands. Without a card the hands
    // turn once and stay at 160 and -20.
    if (!RectTrans_Card) return;
    ui::RectTransform* card = RectTrans_Card;
    tween(ui::tweenAnchoredPosition(card, {-140, -95}, 0.7f).setEase(Ease::InOutSine)).onComplete([this, card] {
        tween(ui::tweenAnchoredPosition(card, {-150, -105}, 0.8f).setEase(Ease::InOutSine)).onComplete([this] { cycle(); });
    });
}

void Ani_ChallengeC::stopHands() {
    engine::killTweens(Trans_Hand);
    engine::killTweens(Trans_Card);
}

void Ani_ChallengeC::cycle() {
    stopHands();
    swing(Trans_Hand, 160, 0.5f, 165, 0.6f, false);
    // The card's second turn restarts the cycle after 0.5 + 0.6 = 1.1 s, when the hand's turns are
    // due to end too.
    swing(Trans_Card, 0, 0.5f, 5, 0.6f, true);
}
