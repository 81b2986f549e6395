/*
 * Animates a box under the finger: a press squashes it, a release restores its shape and lets it
 * hop from restY, the height noted in awake().
 */
#include "app/orchard/TreasureBoxButton.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;

namespace {
constexpr float kHop = 50;
}

void TreasureBoxButton::awake() { restY = ui::RectTransform::ensure(node())->anchoredPosition.y; }

bool TreasureBoxButton::pickable() const {
    auto* b = node()->getComponent<ui::Button>();
    // A node without a Button counts as pickable.
    return !b || b->interactable;
}

void TreasureBoxButton::onPointerDown(ui::PointerEvent&) {
    if (!pickable()) return;
    engine::killTweens(node());
    engine::tweenScaleY(node(), 0.8f, 0.2f);
}

void TreasureBoxButton::onPointerUp(ui::PointerEvent&) {
    engine::killTweens(node());
    auto* rt = ui::RectTransform::of(node());
    // Height and scale are restored even if the box was disabled during the press; otherwise it
    // could stay squashed, or hang where a press cut its hop short.
    rt->anchoredPosition.y = restY;
    engine::tweenScaleY(node(), 1, 0.3f).setEase(engine::Ease::OutBack);
    if (!pickable()) return;
    const float rest = restY;
    ui::tweenAnchoredY(rt, rest + kHop, 0.2f).setEase(engine::Ease::OutSine).onComplete([rt, rest] {
        ui::tweenAnchoredY(rt, rest, 0.15f).setEase(engine::Ease::InSine);
    });
}
