#pragma once
#include "engine/core/Component.h"

// The layer the turtles stand in, over the orchard's plots: kept above them
// (the plots are made after it) and its turtles drawn far to near, so a turtle
// in a front row covers one behind it. Its first child, the selection marker,
// stays under every turtle.
class TurtleLayer : public engine::Component {
public:
    void lateUpdate() override;
    std::string typeName() const override { return "TurtleLayer"; }
};
