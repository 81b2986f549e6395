/*
 * Runs the base class's press handling first, then moves the selection to the fallback unless it
 * is already there; a click reaches onClick only while interactable.
 */
#include "app/ui/UnfocusableSelectable.h"

#include "engine/ui/EventSystem.h"

void UnfocusableSelectable::onPointerDown(engine::ui::PointerEvent& e) {
    Selectable::onPointerDown(e);
    auto& events = engine::ui::EventSystem::get();
    engine::Node* fallback = _focusFallbackSelectable.get();
    if (events.selected() != fallback) events.setSelected(fallback);
}

void UnfocusableSelectable::onPointerClick(engine::ui::PointerEvent&) {
    if (isInteractable()) onClick.invoke();
}
