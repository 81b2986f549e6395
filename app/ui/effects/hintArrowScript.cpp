/*
 * Polls each frame for a pointer press and then removes its own node, with `going_` keeping later
 * presses from starting the removal again.
 */
#include "app/ui/effects/hintArrowScript.h"

#include "app/ui/HubService.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

void hintArrowScript::update() {
    if (going_ || HubService::get().blocked() || !engine::Engine::current().service<engine::Input>().pointerDownThisFrame()) return;
    going_ = true;
    engine::Node* arrow = node();
    // With no canvas group to fade, the arrow goes at once.
    if (!CG) {
        engine::Node::destroy(arrow);
        return;
    }
    tween(engine::ui::tweenAlpha(CG, 0, 0.1f)).onComplete([arrow] { engine::Node::destroy(arrow); });
}
