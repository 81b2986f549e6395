#pragma once
#include <vector>

#include "engine/core/Component.h"

class ConfettiScript;
class Effect_Firework01;

// The hub's celebration: confetti over the screen and a few fireworks under
// it, each restarted from its beginning on every play. The fireworks are put
// away after 4 s, the confetti after its own 3.5 s and fade.
class Celebration : public engine::Component {
public:
    ConfettiScript* confetti = nullptr;
    engine::Node* fireworks = nullptr;
    std::vector<Effect_Firework01*> bursts;

    void Play();
    // Both layers shown now (while a celebration plays).
    bool playing() const;
    std::string typeName() const override { return "Celebration"; }

    // The fireworks and the confetti, in that order under `parent`, both inactive.
    static Celebration* build(engine::Node* parent);
};
