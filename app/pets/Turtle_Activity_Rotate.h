#pragma once
#include "app/pets/FixedStep.h"
#include "app/pets/SpinRules.h"
#include "app/pets/TapGamePanel.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Label;
}

// The spin: taps wind the turtle up until it turns at speed 10.
class Turtle_Activity_Rotate : public engine::Component {
public:
    engine::Node* turtle = nullptr;
    engine::ui::Label* text_speed = nullptr;
    TapGamePanel panel;
    SpinRules rules;
    float angle = 0;  // about the vertical axis, in degrees

    static Turtle_Activity_Rotate* build(engine::Node* parent, int petId);
    void onEnable() override;
    void update() override;
    void Step();
    void Tap();
    std::string typeName() const override { return "Turtle_Activity_Rotate"; }

private:
    FixedStep clock_;
};
