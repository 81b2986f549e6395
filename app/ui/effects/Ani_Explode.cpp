#include "app/ui/effects/Ani_Explode.h"

#include <cmath>

#include "engine/fx/ParticleEmitter.h"
#include "engine/tween/TweenManager.h"

namespace {
// The pieces slow down on their way (the flight eases out): a drag of 2 a
// second, with the start speed that covers `distance` in the flight's time.
constexpr float kDrag = 2;
}  // namespace

int Ani_Explode::pieceCount() const {
    int n = 0;
    for (const engine::Color& c : Images_Particle) {
        if (c.a <= 0) break;
        ++n;
    }
    return n;
}

void Ani_Explode::reset() {
    if (Particles) Particles->clearAll();
}

void Ani_Explode::onEnable() {
    reset();
    wait_.kill();
    wait_ = tween(engine::TweenManager::get().timer(time_delay)).onComplete([this] { burst(); });
}

void Ani_Explode::burst() {
    const int n = pieceCount();
    if (!Particles || n == 0) return;
    engine::fx::ParticleSettings& s = Particles->settings;
    s.setRing(n);
    s.area = {0, 0};
    s.gravity = {0, 0};
    s.drag = kDrag;
    s.speedMin = s.speedMax = distance * kDrag / (1 - std::exp(-kDrag * kFlySeconds));
    s.lifetimeMin = s.lifetimeMax = kFadeAfter + kFadeSeconds;
    s.fadeFrom = kFadeAfter / (kFadeAfter + kFadeSeconds);
    s.sizeStart = pieceSize;
    // Half size at the end of the flight, a little smaller when the fade ends.
    s.sizeEnd = pieceSize * (1 - 0.5f * (kFadeAfter + kFadeSeconds) / kFlySeconds);
    s.spinMin = s.spinMax = 0;
    s.shape = engine::fx::ParticleSettings::Shape::Square;
    s.colorCount = 0;
    s.colorsInOrder = true;
    for (int i = 0; i < n && i < engine::fx::ParticleSettings::kMaxColors; ++i)
        s.colors[static_cast<size_t>(s.colorCount++)] = Images_Particle[static_cast<size_t>(i)];
    Particles->play(seed + plays_++);
}

void Ani_Explode::onDisable() {
    wait_.kill();
    reset();
}

void Ani_Explode::onDestroy() { wait_.kill(); }
