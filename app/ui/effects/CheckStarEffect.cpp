/*
 * Plays short one-shot star animations when a host calls ShowEffect; enabling starts nothing. Each
 * call stops the tweens on the nodes it drives, sets the start values and then tweens to the end
 * values. Disabling restores the resting scales, so an animation cut short does not leave a star
 * tiny.
 */
#include "app/ui/effects/CheckStarEffect.h"

#include "engine/tween/Ease.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {
// A replay starts from the beginning: what the last one left running stops.
void stop(Node* n) {
    if (n) TweenManager::get().killAll(n);
}
}  // namespace

void CheckStarEffect::ShowEffect() {
    if (!Trans1 || !Trans2 || !TransImage1 || !TransImage2) return;
    for (Node* n : {Trans1, Trans2, TransImage1->node(), TransImage2->node()}) stop(n);
    TransImage2->color.a = 0;
    TransImage1->color.a = 0.8f;
    tween(ui::tweenAlpha(TransImage1, 1, 0.25f));
    Trans1->localScale = {0.1f, 0.1f, 0.1f};
    tween(tweenScale(Trans1, 0.4f, 0.35f)).setEase(Ease::OutBack);
    Trans2->localScale = {1, 1, 1};
    tween(tweenScale(Trans2, 2, 0.3f)).setDelay(0.05f);
    tween(ui::tweenAlpha(TransImage2, 0, 0.25f)).setDelay(0.05f);
}

void CheckStarEffect::onDisable() {
    if (TransImage2) TransImage2->color.a = 0;
    // 0.4 is the scale at which the first node's pop ends.
    for (Node* n : {Trans1, Trans2})
        if (n) n->localScale = {0.4f, 0.4f, 1};
    if (TransImage2) TransImage2->color.a = 1;
}

void CheckStarEffect_Uncheck::ShowEffect() {
    if (!img || !trans) return;
    stop(trans);
    stop(img->node());
    img->color.a = 1;
    tween(ui::tweenAlpha(img, 0, 0.3f)).setDelay(0.1f);
    // At scale 0 the star is hidden during the 0.1 s delay; it has sprung back to 1 at 0.3 s,
    // while the image fades until 0.4 s.
    trans->localScale = {0, 0, 0};
    tween(tweenScale(trans, 1, 0.2f)).setDelay(0.1f).setEase(Ease::OutBack);
}

void CheckStarEffect_Uncheck::onDisable() {
    if (trans) trans->localScale = {1, 1, 1};
}
