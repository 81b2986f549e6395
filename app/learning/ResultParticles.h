#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/fx/ParticleEmitter.h"

// The result page's celebration particles, asked for an emission rate per
// second (0 stops new pieces; those in the air finish their fall). The page
// attaches its emitter when it is built; without one (or once the page is
// gone) only the rate is kept. Tests install a recorder in its place.
class ResultParticles {
public:
    virtual ~ResultParticles() = default;
    virtual void setEmissionRate(float perSecond);
    float emissionRate() const { return rate_; }
    // The emitter the default drives, whichever is installed when the page
    // is built; each attach starts its seeds afresh, so every run shows the
    // same pieces.
    static void attach(engine::fx::ParticleEmitter* emitter);

    static ResultParticles& get();
    // Null puts the default back.
    static void install(std::shared_ptr<ResultParticles> particles);

    static constexpr uint64_t kFirstSeed = 0x5E5017;

protected:
    float rate_ = 0;
};
