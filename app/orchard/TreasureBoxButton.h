#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

// A treasure box that squashes while pressed and hops when let go.
class TreasureBoxButton : public engine::Component,
                          public engine::ui::PointerDownHandler,
                          public engine::ui::PointerUpHandler {
public:
    // Where the box rests; it hops up from here.
    float restY = 0;

    void awake() override;
    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;
    std::string typeName() const override { return "TreasureBoxButton"; }

private:
    bool pickable() const;
};
