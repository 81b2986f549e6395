/*
 * Runs an endless tween on the node's anchored y while the component is enabled. onEnable stores
 * the resting y before the tween moves it, and onDisable stops the tween and restores that y.
 */
#include "app/ui/BobbingArrow.h"

#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void BobbingArrow::onEnable() {
    auto* rt = engine::ui::RectTransform::of(node());
    if (!rt) return;
    restY_ = rt->anchoredPosition.y;
    bob_ = engine::ui::tweenAnchoredY(rt, to, seconds)
               .setEase(engine::Ease::InOutSine)
               .setLoops(-1, engine::LoopType::Yoyo)
               .setLink(*this);
}

void BobbingArrow::onDisable() {
    bob_.kill(false);
    bob_ = {};
    // Back where it rests, so it starts from there when shown again.
    if (auto* rt = engine::ui::RectTransform::of(node())) rt->anchoredPosition.y = restY_;
}
