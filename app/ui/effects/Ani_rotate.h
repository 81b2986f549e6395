#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

// A steady spin: the target turns by -360 degrees about its own z axis every
// `time` seconds, ease Linear, turn after turn while enabled.
class Ani_rotate : public engine::Component {
public:
    engine::Node* trans = nullptr;
    float time = 1;           // seconds per turn
    engine::Tween tweener;    // the running turn (state)

    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "Ani_rotate"; }

private:
    void turn();
};

// The busy spinner: its own object turns once in a second (ease InOutSine),
// with a tenth of a second's pause before every turn.
class loadingRotate : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "loadingRotate"; }

private:
    void turn();
};
