#pragma once
#include "app/pets/FixedStep.h"
#include "app/pets/RaceRules.h"
#include "app/pets/TapGamePanel.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

// The race: taps carry the turtle down a 600-unit track to the finish.
class Turtle_Activity_Race : public engine::Component {
public:
    engine::Node* turtle = nullptr;  // the turtle model
    engine::Node* turtleRectTrans = nullptr;  // its place on the track
    TapGamePanel panel;
    RaceRules rules;

    static Turtle_Activity_Race* build(engine::Node* parent, int petId);
    void onEnable() override;
    void start() override;
    void update() override;
    // One fixed step (the frames call it at the fixed rate).
    void Step();
    void Tap();
    std::string typeName() const override { return "Turtle_Activity_Race"; }

private:
    FixedStep clock_;
    engine::Tween move_;
};
