#include "app/ui/effects/Ani_moveLoop.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;

namespace ui = engine::ui;

namespace {
// An interface object's place is its anchored position (the layout writes
// its local position from it); a plain object's is its local position.
float& axisOf(engine::Node* n, bool x) {
    if (auto* rt = ui::RectTransform::of(n)) return x ? rt->anchoredPosition.x : rt->anchoredPosition.y;
    return x ? n->localPosition.x : n->localPosition.y;
}

engine::Tween moveAxis(engine::Node* n, bool x, float to, float seconds) {
    if (auto* rt = ui::RectTransform::of(n)) return x ? ui::tweenAnchoredX(rt, to, seconds) : ui::tweenAnchoredY(rt, to, seconds);
    return x ? engine::tweenLocalX(n, to, seconds) : engine::tweenLocalY(n, to, seconds);
}
}  // namespace

void Ani_moveLoop::onEnable() {
    engine::Node* n = node();
    engine::killTweens(n);
    if (!isMoveX && !isMoveY) return;
    axisOf(n, movesX()) = isBackAndForth ? travel() : 0;
    if (isRandomDelay) startdelay_time = engine::Random::range(randomRange[0], randomRange[1]);
    // The wait lands local x on 0 whichever axis moves.
    tween(moveAxis(n, true, 0, 0).setDelay(startdelay_time)).onComplete([this] { legs(); });
}

void Ani_moveLoop::legs() {
    engine::Node* n = node();
    const float d = travel();
    const engine::Tween first = isBackAndForth ? moveAxis(n, movesX(), -d, time).setEase(Ease::Linear)
                                               : moveAxis(n, movesX(), 0, 0);
    // Callbacks hold only `this`, small enough to be kept without the heap.
    tween(first).onComplete([this] {
        tween(moveAxis(node(), movesX(), travel(), time).setEase(Ease::Linear)).onComplete([this] {
            if (isRepeat) legs();
        });
    });
}

void Ani_moveLoop::onDisable() { engine::killTweens(node()); }
