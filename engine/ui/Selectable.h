#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// Base of the widgets a learner can press. Not interactable (itself, or
// through a canvas group above it) means no events and a dimmed look.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    // The graphic that is darkened while pressed and dimmed while disabled.
    Handle<Graphic> targetGraphic;
    float pressedTint = 0.82f;
    float disabledAlpha = 0.5f;

    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void start() override;
    void lateUpdate() override;
    void onDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
    bool hasBase_ = false;
    Color base_;     // the colour the graphic has at rest
    Color applied_;  // what this widget last set
};

}  // namespace engine::ui
