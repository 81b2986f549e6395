/*
 * Runs a one-shot banner from two independent tween chains, one for its height and one for its
 * opacity, both started on enabling. The opacity chain decides the end: its last step deactivates
 * the banner, which makes the next activation start a new run.
 */
#include "app/ui/effects/BulletScreenScript.h"

#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void BulletScreenScript::onEnable() {
    if (!CG || !trans) return;
    // The drift needs 0.45 + 13.5 s, longer than the 10.8 s of the fade chain, so a drift from the
    // last showing can still be pending when the banner is shown again.
    TweenManager::get().killAll(CG->node());
    TweenManager::get().killAll(trans);
    constexpr float k = time_offset;
    auto* rt = ui::RectTransform::of(trans);
    rt->anchoredPosition.y = kStartY;
    tween(ui::tweenAnchoredY(rt, kPauseY, 0.3f * k)).setEase(Ease::Linear).onComplete([this, rt] {
        tween(ui::tweenAnchoredY(rt, kEndY, 9 * k)).setEase(Ease::OutSine);
    });
    CG->alpha = 0;
    // Opacity reaches 0.3 at 0.9 s and 1 at 1.5 s, holds for 6.75 s, then fades over 2.55 s,
    // ending at 10.8 s.
    tween(ui::tweenAlpha(CG, 0.3f, 0.3f)).setDelay(0.6f).onComplete([this] {
        tween(ui::tweenAlpha(CG, 1, 0.6f)).onComplete([this] {
            tween(ui::tweenAlpha(CG, 0, 1.7f * k)).setDelay(4.5f * k).onComplete([this] { trans->setActive(false); });
        });
    });
}

BulletScreenScript* BulletScreenScript::build(Node* parent) {
    ui::Image* banner = ui::UiFactory::image(parent, "BulletScreen", Color(0.12f, 0.14f, 0.12f, 0.8f), {0, 120});
    auto* rt = banner->rectTransform();
    rt->anchorMin = {0, 0.5f};
    rt->anchorMax = {1, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, kStartY};
    rt->sizeDelta = {0, 120};
    banner->raycastTarget = false;
    ui::Label* label = ui::UiFactory::label(banner->node(), "Text", "", 44, Color::white());
    label->hAlign = ui::HAlign::Center;
    label->vAlign = ui::VAlign::Middle;
    label->rectTransform()->stretch(40, 0, 40, 0);
    auto* s = banner->node()->addComponent<BulletScreenScript>();
    s->CG = banner->node()->addComponent<ui::CanvasGroup>();
    s->CG->blocksRaycasts = false;
    s->trans = banner->node();
    s->text = label;
    // Left inactive once the fields are filled in, so the first activation finds them set and runs
    // the animation.
    banner->node()->setActive(false);
    return s;
}
