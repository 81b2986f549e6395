#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/tween/Tween.h"

// One firework burst: after its delay, `Int_ParticleNum` sparks fly out
// evenly spaced around a circle, `distance` far in `time_particle`, with a
// bang. The sparks are a particle effect on the container; disabling the
// burst empties it (and cancels a bang still waiting).
class Effect_Firework01 : public engine::Component {
public:
    float time_delay = 0;
    bool isFly = false;  // a flying rocket shows no burst of its own
    int Int_ParticleNum = 6;
    float distance = 10;
    float time_particle = 0.3f;
    bool isScale = false;  // sparks shrink to nothing on their way
    bool isFade = false;   // sparks fade out on their way
    engine::fx::ParticleEmitter* Prefab_AllShapeParent = nullptr;  // the container of the sparks
    uint64_t seed = 1;

    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "Effect_Firework01"; }

private:
    void burst();
    engine::Tween wait_;
    uint64_t plays_ = 0;
};

// The darkened sky behind the fireworks: fades in, holds, then all but goes.
class Effect_Firework_SkyCover : public engine::Component {
public:
    engine::ui::Graphic* SR = nullptr;

    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "Effect_Firework_SkyCover"; }
};
