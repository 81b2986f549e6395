#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::isInteractable() const { return interactable && CanvasGroup::interactableOf(node()); }

void Selectable::onPointerDown(PointerEvent&) { pressed_ = isInteractable(); }
void Selectable::onPointerUp(PointerEvent&) { pressed_ = false; }

void Selectable::start() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
    if (targetGraphic) {
        base_ = applied_ = targetGraphic->color;
        hasBase_ = true;
    }
}

void Selectable::lateUpdate() {
    if (!targetGraphic || !hasBase_) return;
    // A colour set by other code (a tween, a screen) is the new colour at rest.
    if (!(targetGraphic->color == applied_)) base_ = targetGraphic->color;
    Color c = base_;
    if (!isInteractable()) c.a *= disabledAlpha;
    else if (pressed_) c = {c.r * pressedTint, c.g * pressedTint, c.b * pressedTint, c.a};
    targetGraphic->color = applied_ = c;
}

}  // namespace engine::ui
