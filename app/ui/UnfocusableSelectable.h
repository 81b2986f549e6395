#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

// A pressable area that never takes the input focus (a search field's clear
// button): pressing it hands the focus to the fallback, so a field given as
// fallback keeps its focus and keyboard.
class UnfocusableSelectable : public engine::ui::Selectable,
                              public engine::ui::PointerClickHandler,
                              public engine::ui::Unfocusable {
public:
    engine::ui::Event<> onClick;
    // What stays selected while this is pressed; empty selects nothing.
    engine::Handle<engine::Node> _focusFallbackSelectable;

    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerClick(engine::ui::PointerEvent& e) override;
    std::string typeName() const override { return "UnfocusableSelectable"; }
};
