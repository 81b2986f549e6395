#include "app/learning/ResultParticles.h"

namespace {
std::shared_ptr<ResultParticles>& slot() {
    static std::shared_ptr<ResultParticles> p;
    return p;
}
// A handle: a page that is gone leaves nothing to drive.
struct Attached {
    engine::Handle<engine::fx::ParticleEmitter> emitter;
    uint64_t plays = 0;
};
Attached& attached() {
    static Attached a;
    return a;
}
}  // namespace

void ResultParticles::setEmissionRate(float perSecond) {
    rate_ = perSecond;
    engine::fx::ParticleEmitter* e = attached().emitter.get();
    if (!e) return;
    if (perSecond <= 0) {
        e->stopEmitting();
        return;
    }
    if (!e->emitting()) {
        e->setEndless(true);
        e->play(kFirstSeed + attached().plays++);
    }
    e->setRate(perSecond);
}

void ResultParticles::attach(engine::fx::ParticleEmitter* emitter) {
    attached() = {emitter, 0};
}

ResultParticles& ResultParticles::get() {
    if (!slot()) slot() = std::make_shared<ResultParticles>();
    return *slot();
}

void ResultParticles::install(std::shared_ptr<ResultParticles> particles) { slot() = std::move(particles); }
