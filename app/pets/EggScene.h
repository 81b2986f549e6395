#pragma once
#include "engine/core/Component.h"

class EggScript;

// The hatching scene on the orchard's ground, at the land left of the plots
// where the newborn turtle lands: two doors slide open, the egg glides
// forward between them, the doors close behind it and the camera zooms onto
// it. Input is held from the doors' opening until the camera has arrived.
class EggScene : public engine::Component {
public:
    // Where the egg stands, in field units from plot 0's centre (a cell is
    // 150): over the land cell (-3, -2).
    static constexpr float kFieldX = -3 * 150.0f;
    static constexpr float kFieldY = -2 * 150.0f;
    static constexpr float kUnit = 150;  // the scene's distances are in cells
    static inline EggScene* me = nullptr;

    engine::Node* EggTrans = nullptr;  // the egg's object, switched on to start it
    engine::Node* Door_Left = nullptr;
    engine::Node* Door_Right = nullptr;
    EggScript* egg = nullptr;
    // The egg's depth in front of the doors' plane (the doors stand at -1.6).
    float eggZ = -0.7f;

    // The scene under the orchard's field, built once and kept.
    static EggScene* ensure(engine::Node* field);
    // Plays the scene (the turtle shop has just closed for it).
    void ShowEgg();

    void awake() override { me = this; }
    void onDestroy() override;
    std::string typeName() const override { return "EggScene"; }

private:
    void setEggZ(float z);
};
