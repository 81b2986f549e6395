#pragma once
#include <array>

#include "engine/core/Component.h"

// A sideways drift of its own object along one local axis (x wins when both
// are set; an interface object moves its anchored position). Back-and-forth swings between -travel and +travel; one-way drifts
// from 0 to the travel and jumps back. Each leg lasts `time`, ease Linear.
// Restarts from the start on every enabling; disabling stops the object's tweens.
class Ani_moveLoop : public engine::Component {
public:
    bool isMoveX = false;
    bool isMoveY = false;
    float theX = 0;
    float theY = 0;
    float time = 1;              // one leg
    float startdelay_time = 0;
    bool isRepeat = true;
    bool isBackAndForth = false;
    int which = 0;               // kept for the editor's values; nothing reads it
    bool isRandomDelay = false;  // the start delay is drawn from randomRange, both ends included
    std::array<float, 2> randomRange{0, 0};

    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "Ani_moveLoop"; }

private:
    bool movesX() const { return isMoveX; }
    float travel() const { return isMoveX ? theX : theY; }
    void legs();
};
