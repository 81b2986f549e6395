#pragma once
#include "engine/core/Component.h"

// The turtles' introduction, from the shop's info button: every kind with its
// picture, its name and what it does, in the shop's order.
class Half_Info_TurtleIntro : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_Info_TurtleIntro";
    static engine::Node* build(engine::Node* parent);
    std::string typeName() const override { return "Half_Info_TurtleIntro"; }
};
