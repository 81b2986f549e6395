/*
 * Simulates a pool of particles and turns the live ones into one quad each. play seeds the
 * generator and makes the burst; after that each advance ages and moves the pieces, emits new ones
 * by rate, then rebuilds the mesh. Live pieces are packed at the front of slots_, and live_ marks
 * where they end, so spawning and removal only move that boundary. The order of random draws is
 * part of the result: changing it changes what a given seed produces.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine::fx {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;
}

void ParticleSettings::setColors(std::initializer_list<Color> list) {
    colorCount = 0;
    for (const Color& c : list) {
        if (colorCount == kMaxColors) break;
        colors[static_cast<size_t>(colorCount++)] = c;
    }
}

void ParticleSettings::setRing(int pieces) {
    capacity = pieces;
    burst = pieces;
    ratePerSecond = 0;
    emitSeconds = 0;
    // Eight pieces set out at 0, 45, 90 and so on up to 315 degrees.
    evenDirections = true;
    directionMin = 0;
    directionMax = 360;
}

ParticleEmitter::ParticleEmitter() { raycastTarget = false; }

// SplitMix64: small, fast and the same on every platform and library, which
// the standard distributions do not promise.
float ParticleEmitter::random01() {
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but stays below
    // 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEmitter::play(uint64_t seed) {
    const size_t capacity = static_cast<size_t>(std::max(0, settings.capacity));
    // Slots are kept when the capacity is unchanged; their old contents do no harm because spawn
    // writes every field.
    if (slots_.size() != capacity) slots_.assign(capacity, Particle{});
    // Room for every slot's quad, made once so frames only overwrite it.
    vertices.reserve(capacity * 4);
    indices.reserve(capacity * 6);
    rng_ = seed;
    live_ = 0;
    running_ = true;
    emitLeft_ = settings.emitSeconds;
    emitCarry_ = 0;
    for (int i = 0; i < settings.burst; ++i) spawn(i);
    rebuildMesh();
}

void ParticleEmitter::stopEmitting() {
    running_ = false;
    emitLeft_ = 0;
}

void ParticleEmitter::clearAll() {
    stopEmitting();
    live_ = 0;
    clear();
    meshDirty_ = false;
}

void ParticleEmitter::spawn(int index) {
    // A full pool drops the piece before any random number is drawn.
    if (live_ >= static_cast<int>(slots_.size())) return;
    const ParticleSettings& s = settings;
    Particle& p = slots_[static_cast<size_t>(live_++)];
    p.position = {randomRange(-s.area.x, s.area.x), randomRange(-s.area.y, s.area.y)};
    const bool even = s.evenDirections && index >= 0 && s.burst > 0;
    // Divides by the burst count, not one less, so a full circle does not put two pieces on one
    // heading: four pieces get 0, 90, 180 and 270. Pieces emitted by rate pass index -1 and take a
    // random direction.
    const float dir = (even ? s.directionMin + (s.directionMax - s.directionMin) * static_cast<float>(index) /
                                                   static_cast<float>(s.burst)
                            : randomRange(s.directionMin, s.directionMax)) *
                      kDegrees;
    const float speed = randomRange(s.speedMin, s.speedMax);
    p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed};
    p.age = 0;
    // The floor keeps age / lifetime in rebuildMesh from dividing by zero.
    p.lifetime = std::max(0.001f, randomRange(s.lifetimeMin, s.lifetimeMax));
    p.angle = randomRange(0, 360);
    p.spin = randomRange(s.spinMin, s.spinMax);
    if (s.colorCount > 0 && s.colorsInOrder && index >= 0) {
        p.color = s.colors[static_cast<size_t>(index % s.colorCount)];
    } else if (s.colorCount > 0) {
        const int k = std::min(s.colorCount - 1, static_cast<int>(random01() * static_cast<float>(s.colorCount)));
        p.color = s.colors[static_cast<size_t>(k)];
    } else {
        p.color = Color::white();
    }
}

void ParticleEmitter::advance(float dt) {
    if (live_ == 0 && !emitting()) {
        // Idle: the last frame's pieces are wiped once, then nothing runs.
        if (meshDirty_) rebuildMesh();
        // A burst-only play still has running_ set here; dropping it means a later
        // setEndless(true) does not start emission without a new play.
        running_ = running_ && endless_;
        return;
    }
    if (dt < 0) dt = 0;
    const ParticleSettings& s = settings;
    // Drag 2 over 0.1 s keeps 0.8 of the speed. The floor at 0 makes a long step stop a piece
    // rather than reverse it.
    const float keep = std::max(0.0f, 1.0f - s.drag * dt);
    for (int i = 0; i < live_;) {
        Particle& p = slots_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Swap the last alive piece into the freed slot.
            p = slots_[static_cast<size_t>(--live_)];
            // i stays put, because the piece just moved into this slot has not been advanced yet.
            continue;
        }
        p.velocity = {(p.velocity.x + s.gravity.x * dt) * keep, (p.velocity.y + s.gravity.y * dt) * keep};
        p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt};
        p.angle += p.spin * dt;
        ++i;
    }
    // Emission follows movement, so new pieces are first drawn at age 0 where they started.
    if (emitting()) {
        // Only the part of the step inside the window counts: with 0.02 s left, a 0.05 s step at
        // 100 a second makes two pieces, not five.
        const float span = endless_ ? dt : std::min(dt, emitLeft_);
        // The fraction carries over: 30 a second in 0.05 s steps adds 1.5, making one piece, then
        // two. With the pool full the count is still used up, so missed pieces are not made later.
        emitCarry_ += s.ratePerSecond * span;
        // A hair under one counts: steps of 0.05 s at 10 a second must make one each.
        while (emitCarry_ >= 1 - 1e-4f) {
            emitCarry_ -= 1;
            spawn();
        }
        if (!endless_) {
            emitLeft_ -= dt;
            if (emitLeft_ <= 1e-6f) running_ = false;
        }
    }
    rebuildMesh();
}

void ParticleEmitter::rebuildMesh() {
    vertices.clear();
    indices.clear();
    const ParticleSettings& s = settings;
    for (int i = 0; i < live_; ++i) {
        const Particle& p = slots_[static_cast<size_t>(i)];
        const float t = p.age / p.lifetime;
        const float size = lerp(s.sizeStart, s.sizeEnd, t);
        float halfW = size * 0.5f, halfH = size * 0.5f;
        if (s.shape == ParticleSettings::Shape::Strip) halfH *= 0.45f;
        if (s.shape == ParticleSettings::Shape::Spark) halfH *= 0.2f;
        float alpha = p.color.a;
        // With fadeFrom 0.7, a piece at 0.85 of its life has half its alpha. A fadeFrom of 1 turns
        // fading off and avoids a zero divisor.
        if (t > s.fadeFrom && s.fadeFrom < 1) alpha *= 1 - (t - s.fadeFrom) / (1 - s.fadeFrom);
        const Color c = p.color.withAlpha(alpha);
        // A moving spark lies along its velocity; one at rest has no heading and uses its own
        // angle.
        const float a = (s.shape == ParticleSettings::Shape::Spark && (p.velocity.x != 0 || p.velocity.y != 0))
                            ? std::atan2(p.velocity.y, p.velocity.x)
                            : p.angle * kDegrees;
        const float cs = std::cos(a), sn = std::sin(a);
        const int base = static_cast<int>(vertices.size());
        const Vec2 corners[4] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
        for (const Vec2& k : corners)
            vertices.push_back({{p.position.x + k.x * cs - k.y * sn, p.position.y + k.x * sn + k.y * cs}, c});
        addTriangle(base, base + 1, base + 2);
        addTriangle(base, base + 2, base + 3);
    }
    // Records that quads remain in the mesh, so advance knows to wipe them once after the last
    // piece dies.
    meshDirty_ = live_ > 0;
}

void ParticleEmitter::update() {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    advance(static_cast<float>(e->time().deltaTime));
}

// Pieces do not survive disabling, and emission resumes only with another play.
void ParticleEmitter::onDisable() { clearAll(); }

}  // namespace engine::fx
