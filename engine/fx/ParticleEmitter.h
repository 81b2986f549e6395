#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine::fx {

// How the pieces of an effect look and move. Lengths are in the node's local
// units (pixels on a canvas), times in seconds, angles in degrees; y grows
// upwards as on the canvas.
struct ParticleSettings {
    enum class Shape { Square, Strip, Spark };

    int capacity = 64;            // slots: the most pieces alive at once
    int burst = 0;                // pieces made at once when the effect plays
    float ratePerSecond = 0;      // pieces made per second while it emits
    float emitSeconds = 0;        // how long it emits after playing (0: the burst only)
    Vec2 area{0, 0};              // half-extents of the box new pieces start in
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 0, speedMax = 0;
    float directionMin = 0, directionMax = 360;  // 0 points right, 90 up
    // The burst's pieces set out evenly spaced over the directions (a
    // firework's ring) instead of at random ones.
    bool evenDirections = false;
    Vec2 gravity{0, 0};
    float drag = 0;               // share of speed lost per second
    float sizeStart = 8, sizeEnd = 8;
    float spinMin = 0, spinMax = 0;              // degrees per second
    float fadeFrom = 0.7f;        // share of its life after which a piece fades out
    // A piece takes one of these, chosen at random; white when none.
    static constexpr int kMaxColors = 8;
    std::array<Color, kMaxColors> colors{};
    int colorCount = 0;
    // The burst's piece i takes colour i (round the list) instead of a random one.
    bool colorsInOrder = false;
    Shape shape = Shape::Square;

    void setColors(std::initializer_list<Color> list);
    // One burst of `pieces` set out evenly spaced round the whole circle, and
    // nothing after it: a slot for each.
    void setRing(int pieces);
};

// A small particle effect drawn as one mesh on its node. Its pieces live in
// a fixed set of slots made on the first play: playing again reuses them, and
// no frame allocates once the mesh has grown to its largest. With no piece
// alive and nothing left to emit, a frame does nothing.
//
// The random source is the emitter's own, seeded by `play`: the same seed on
// the same frame steps gives the same pieces in the same places.
class ParticleEmitter : public ui::MeshGraphic {
public:
    ParticleEmitter();

    ParticleSettings settings;

    // Starts the effect afresh: pieces of an earlier play go, the burst is
    // made now and the emission runs for `settings.emitSeconds`.
    void play(uint64_t seed);
    // Stops making pieces; those alive finish their lives.
    void stopEmitting();
    // Removes every piece now.
    void clearAll();
    // Pieces made per second from now on, while emitting (0 stops new ones,
    // without ending the emission window).
    void setRate(float perSecond) { settings.ratePerSecond = perSecond; }
    // Emits until stopped, regardless of `emitSeconds`.
    void setEndless(bool on) { endless_ = on; }

    bool playing() const { return live_ > 0 || emitting(); }
    bool emitting() const { return endless_ ? running_ : running_ && emitLeft_ > 0; }
    int aliveCount() const { return live_; }
    int slotCount() const { return static_cast<int>(slots_.size()); }

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float angle = 0, spin = 0;
        Color color;
    };
    // The pieces alive, in no promised order.
    const Particle* particles() const { return slots_.data(); }

    // Advances the effect by dt seconds (the engine calls it once a frame
    // with the frame's game time; tests and benchmarks may call it directly).
    void advance(float dt);

    void update() override;
    void onDisable() override;
    std::string typeName() const override { return "ParticleEmitter"; }

private:
    float random01();
    float randomRange(float lo, float hi) { return lo + (hi - lo) * random01(); }
    void spawn(int index = -1);
    void rebuildMesh();

    std::vector<Particle> slots_;  // [0, live_) are alive
    int live_ = 0;
    uint64_t rng_ = 1;
    bool running_ = false;
    bool endless_ = false;
    float emitLeft_ = 0;
    float emitCarry_ = 0;
    bool meshDirty_ = false;
};

}  // namespace engine::fx
