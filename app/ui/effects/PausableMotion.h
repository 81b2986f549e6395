#pragma once
#include "engine/core/Component.h"

// Endless motion of one target that a host may hold and let go again.
// Pause and Resume act on every tween of the target; disabling stops them.
class PausableMotion : public engine::Component {
public:
    engine::Node* trans = nullptr;
    float time = 1;

    void Pause();
    void Resume();

    void onEnable() override;
    void onDisable() override;

protected:
    virtual void run() = 0;
};

// The countryside's chimney smoke: sways between -12 and -3 degrees, `time`
// each way, ease InOutCubic.
class Ani_CountrySmoke : public PausableMotion {
public:
    std::string typeName() const override { return "Ani_CountrySmoke"; }

protected:
    void run() override;
};

// A balloon turning about its upright axis, -360 degrees every `time`
// seconds, ease Linear. The scene is flat, so the turn shows as the width a
// flat picture has when seen turned that far (its back seen mirrored).
class Balloon_Rotate : public PausableMotion {
public:
    float yaw = 0;  // degrees about the upright axis (state)

    std::string typeName() const override { return "Balloon_Rotate"; }

protected:
    void run() override;

private:
    float width_ = 1;  // the target's own x scale, facing front
};
