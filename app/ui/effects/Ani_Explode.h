#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::fx {
class ParticleEmitter;
}

// A burst: after `time_delay` one piece per colour of `Images_Particle`
// flies out, evenly spaced around the circle, `distance` far in 0.75 s,
// shrinking to half its size and fading out from 0.3 s to 0.8 s. The list
// stops at its first empty entry (alpha 0): the pieces after it are not
// shown. The pieces are a particle effect on `Particles`, whose slots a
// second burst reuses. Disabling empties it and cancels a burst still waiting.
class Ani_Explode : public engine::Component {
public:
    static constexpr float kFlySeconds = 0.75f;
    static constexpr float kFadeAfter = 0.3f;
    static constexpr float kFadeSeconds = 0.5f;

    float time_delay = 0;
    float distance = 100;
    float pieceSize = 24;
    std::vector<engine::Color> Images_Particle;  // one colour per piece
    engine::fx::ParticleEmitter* Particles = nullptr;
    uint64_t seed = 1;

    // Pieces the burst makes: up to the first empty entry.
    int pieceCount() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "Ani_Explode"; }

private:
    void reset();
    void burst();
    engine::Tween wait_;
    uint64_t plays_ = 0;
};
