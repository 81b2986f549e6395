/*
 * A click first runs the optional action, then goes by a fresh raycast to the next node under this
 * one, if there is one.
 */
#include "app/ui/PointerPassThrough.h"

#include "engine/core/Node.h"
#include "engine/ui/EventSystem.h"

void PointerPassThrough::onPointerClick(engine::ui::PointerEvent& e) {
    if (onPointerClickAction) onPointerClickAction(e);
    engine::Node* below = FindNextRaycastTarget(e);
    if (!below) return;
    // That node's own handlers only, not its parents'.
    engine::ui::EventSystem::send<engine::ui::PointerClickHandler>(
        below, [&](engine::ui::PointerClickHandler& h) { h.onPointerClick(e); });
}

engine::Node* PointerPassThrough::FindNextRaycastTarget(const engine::ui::PointerEvent& e) const {
    const auto hits = engine::ui::EventSystem::get().raycastAll(e.position);
    // With hits A, this node, B, C the answer is B; whatever is listed before this node is passed
    // over.
    bool seenSelf = false;
    for (engine::Node* n : hits) {
        if (n == node()) {
            seenSelf = true;
            continue;
        }
        if (seenSelf) return n;
    }
    return nullptr;
}
