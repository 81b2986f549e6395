#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

// A click catcher that also hands the click on to what lies under it.
class PointerPassThrough : public engine::Component, public engine::ui::PointerClickHandler {
public:
    std::function<void(engine::ui::PointerEvent&)> onPointerClickAction;

    void onPointerClick(engine::ui::PointerEvent& e) override;
    // The first hit below this node at the event's position, or nullptr
    // (also when this node itself is not under the pointer).
    engine::Node* FindNextRaycastTarget(const engine::ui::PointerEvent& e) const;
    std::string typeName() const override { return "PointerPassThrough"; }
};
