/*
 * Moves nodes over many frames with coroutines that do one step, then wait for the next frame. The
 * two trace routines run on the shared CoroutineManager and end by calling the caller's onEnd.
 * Shakes run on a PerlinShaker component that is made on first use, and read their offsets from
 * the noise function here. Routines outlive the call that started them, so they reach their nodes
 * through handles that turn empty when the object goes.
 */
#include "app/studio/Scripts/Components/Effects/TraceEffects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/studio/Scripts/Singletons/CoroutineManager.h"
#include "app/studio/Scripts/Utilitys/Ease/EaseUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"

using engine::Vec3;

namespace {

float scaledDelta() { return static_cast<float>(engine::Engine::current().time().deltaTime); }
float unscaledDelta() { return static_cast<float>(engine::Engine::current().time().unscaledDeltaTime); }

// Evenly spread directions: slices of a sphere with equal height have equal area, so z can be
// drawn uniformly and the angle separately. For z = 0.6 the ring radius is 0.8. The max keeps
// rounding from handing sqrt a negative number.
Vec3 onUnitSphere() {
    const float z = engine::Random::range(-1.0f, 1.0f);
    const float a = engine::Random::range(0.0f, 6.2831855f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
// Volume grows with the cube of the radius, so the cube root keeps points from crowding at the
// centre: a draw of 0.125 gives radius 0.5.
Vec3 insideUnitSphere() { return onUnitSphere() * std::cbrt(engine::Random::value()); }
// Area grows with the square of the radius, hence the square root: a draw of 0.25 gives radius
// 0.5.
engine::Vec2 insideUnitCircle() {
    const float a = engine::Random::range(0.0f, 6.2831855f);
    const float r = std::sqrt(engine::Random::value());
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace

void TraceBehaviour::StartTrace(Vec3 targetPos, std::function<void(TraceBehaviour*, Vec3)> onEnd) {
    CoroutineManager* host = CoroutineManager::Instance();
    if (!host) return;  // quitting: nothing moves any more
    host->startRoutine(trace(targetPos, std::move(onEnd)));
}

// Runs in two phases, a burst along a random direction and then a chase to the target, both on
// scaled time. A phase with duration 0 is skipped, which also avoids dividing by it.
engine::Routine TraceBehaviour::trace(Vec3 targetPos, std::function<void(TraceBehaviour*, Vec3)> onEnd) {
    engine::Handle<TraceBehaviour> self(this);
    const Vec3 burst = onUnitSphere() * engine::Random::range(explodeForceRandomRange.x, explodeForceRandomRange.y);
    const Vec3 from = node()->worldPosition();
    for (float e = 0; e < scatterDuration;) {
        // A steep ease-out: halfway through the time, 1 - 0.5^8 puts the object at 99.6% of the
        // burst.
        const float t = engine::clamp01(1 - static_cast<float>(std::pow(1 - e / scatterDuration, 8)));
        node()->setWorldPosition(from + burst * t);
        e += scaledDelta();
        co_await engine::NextFrame{};
        // The component may have been destroyed during the wait, so this check must come before
        // any member is used again.
        if (!self) co_return;
    }
    // Ends on arrival or when shrinkDuration runs out, whichever is first; the code after the loop
    // then places the object on the target either way.
    for (float e = 0; e < shrinkDuration;) {
        const float dt = scaledDelta();
        const Vec3 at = node()->worldPosition();
        const Vec3 toTarget = targetPos - at;
        const float distance = toTarget.length();
        if (distance <= destroyRange) break;
        const float step = dt * acc * 1500;
        // With acc = 1 and a frame of 0.02 s the step is 30 units. A step that would reach or pass
        // the target lands on it, so the object cannot swing back and forth, and a distance of 0
        // is not divided by.
        node()->setWorldPosition(step >= distance ? targetPos : at + toTarget * (step / distance));
        e += dt;
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    node()->setWorldPosition(targetPos);
    node()->localScale = {0, 0, 0};
    // The callback runs before the object goes back to its pool, so it still sees it at the
    // target, scaled to zero.
    if (onEnd) onEnd(this, targetPos);
    RecoverSelf();
}

void UI_CurrencyTrace::SetCurrencyImage(const std::string& sprite) {
    if (auto* img = currencyImage.get()) img->sprite = sprite;
}

// The shapes differ in how they spread: InsideCircle is even, InsideSphere flattened to z = 0 is
// denser at the centre, and OnSpherePlane is denser near the rim. The length stays within 1, so
// explodeDistance is the farthest pop.
Vec3 UI_CurrencyTrace::popOffset(ExplodeShape shape) {
    switch (shape) {
        case ExplodeShape::InsideCircle: {
            const auto c = insideUnitCircle();
            return {c.x, c.y, 0};
        }
        case ExplodeShape::InsideSphere: {
            const Vec3 s = insideUnitSphere();
            return {s.x, s.y, 0};
        }
        case ExplodeShape::OnSpherePlane: {
            const Vec3 s = onUnitSphere();
            return {s.x, s.y, 0};
        }
    }
    return {};
}

void UI_CurrencyTrace::StartTrace(Vec3 targetPos, std::function<void()> onEnd) {
    CoroutineManager* host = CoroutineManager::Instance();
    // Without a host the icon stays put and onEnd is not called.
    if (!host) return;
    host->startRoutine(trace(targetPos, std::move(onEnd)));
}

engine::Routine UI_CurrencyTrace::trace(Vec3 targetPos, std::function<void()> onEnd) {
    engine::Handle<engine::Node> n(node());
    auto place = [n](Vec3 p) {
        if (engine::Node* nn = n.get()) nn->setWorldPosition(p);
    };
    const Vec3 from = node()->worldPosition();
    const Vec3 pop = from + popOffset(explodeShape) * explodeDistance;
    co_await EaseUtility::To(from, pop, explodeTime, explodeEase, place);
    // The second leg starts from the computed pop point, not from the node's current position, so
    // the two legs join without a gap.
    co_await EaseUtility::To(pop, targetPos, suckTime, suckEase, place);
    if (onEnd) onEnd();
}

engine::Handle<PerlinShaker> PerlinShaker::instance_;

// The handle empties if the node is destroyed, and the next call then builds a new one. The node
// is kept across scene loads.
PerlinShaker* PerlinShaker::Instance() {
    if (PerlinShaker* p = instance_.get()) return p;
    engine::Node* n = engine::Node::create("PerlinShaker");
    engine::Node::dontDestroyOnLoad(n);
    instance_ = n->addComponent<PerlinShaker>();
    return instance_.get();
}

namespace {

// The classic permutation of improved noise.
constexpr std::array<uint8_t, 256> kPerm = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope and curvature at both ends, so neighbouring
// noise cells meet without a visible seam.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The low two bits of the hash pick one of four diagonal gradients; the result is its dot product
// with the offset from that corner.
float grad(int hash, float x, float y) {
    switch (hash & 3) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        default: return -x - y;
    }
}
// The mask wraps sums above 255 and negative cells (-1 becomes 255), so the index stays inside the
// table and the noise repeats every 256 units.
int perm(int i) { return kPerm[static_cast<size_t>(i & 255)]; }

}  // namespace

float PerlinShaker::noise(float x, float y) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float xf = x - std::floor(x), yf = y - std::floor(y);
    const float u = fade(xf), v = fade(yf);
    const int aa = perm(perm(xi) + yi), ab = perm(perm(xi) + yi + 1);
    const int ba = perm(perm(xi + 1) + yi), bb = perm(perm(xi + 1) + yi + 1);
    const float x1 = engine::lerp(grad(aa, xf, yf), grad(ba, xf - 1, yf), u);
    const float x2 = engine::lerp(grad(ab, xf, yf - 1), grad(bb, xf - 1, yf - 1), u);
    return engine::clamp01((engine::lerp(x1, x2, v) + 1) / 2);
}

engine::RoutineHandle PerlinShaker::ShakePosition(engine::Node* target, Vec3 mag, float duration, float motion, bool isSexy,
                                                  bool ignoreTimeScale, EaseStyle ease, float timeAttenuate, float hor,
                                                  float ver) {
    return Instance()->ShakePositionInstance(target, mag, duration, motion, isSexy, ignoreTimeScale, ease, timeAttenuate,
                                             hor, ver);
}

namespace {

// Each frame takes back the previous offset before adding a new one, so other movement of the
// target survives. With an offset of 2 on a base of 10 the node stands at 12; if something moves
// it to 15, the next frame continues from 13. Several shakes on one target add up for the same
// reason.
engine::Routine shake(engine::Handle<engine::Node> target, Vec3 mag, float duration, float motion, bool isSexy,
                      bool ignoreTimeScale, EaseStyle ease, float timeAttenuate, float hor, float ver) {
    const float lifeTime = duration;
    float age = duration;
    Vec3 offset;
    engine::Vec2 seeds[3], velocity[3];
    for (int i = 0; i < 3; ++i) {
        // Each axis walks its own straight line through the noise from a random start, so the axes
        // do not move in step; motion is the walking speed.
        seeds[i] = {engine::Random::range(-1.0f, 1.0f) * 10, engine::Random::range(-1.0f, 1.0f) * 10};
        const float a = engine::Random::range(0.0f, 6.2831855f);
        velocity[i] = engine::Vec2(std::cos(a), std::sin(a)) * motion;
    }
    // A duration of 0 or less skips the loop, so lifeTime is not used as a divisor then. The
    // handle is tested again after each wait.
    while (target && age > 0) {
        engine::Node* n = target.get();
        n->localPosition = n->localPosition + offset * -1;
        const float dt = ignoreTimeScale ? unscaledDelta() : scaledDelta();
        age -= dt;
        const float p = age / lifeTime;
        // The remaining share of life is multiplied by its eased value, so the fade is stronger
        // than the ease alone: an eased value of 0.5 at half life leaves a power of 0.25.
        const float power = p * EaseUtility::EasedLerp(0, 1, p, ease);
        // With isSexy the walk through the noise slows down as the shake weakens; otherwise its
        // speed is constant.
        const float speed = isSexy ? power : 1;
        for (int i = 0; i < 3; ++i) seeds[i] += velocity[i] * (speed * dt);
        // Noise is recentred from 0..1 to -1..1: noise 0.75, power 0.5 and magnitude 10 give an
        // offset of 2.5.
        offset = {(PerlinShaker::noise(seeds[0].x, seeds[0].y) - 0.5f) * 2 * power * mag.x,
                  (PerlinShaker::noise(seeds[1].x, seeds[1].y) - 0.5f) * 2 * power * mag.y,
                  (PerlinShaker::noise(seeds[2].x, seeds[2].y) - 0.5f) * 2 * power * mag.z};
        if (timeAttenuate > 0) offset = offset * timeAttenuate;
        offset.x *= hor;
        offset.y *= ver;
        n->localPosition += offset;
        co_await engine::NextFrame{};
    }
    // The last offset is still applied when the loop ends, so it is removed here if the target
    // still exists.
    if (engine::Node* n = target.get()) n->localPosition = n->localPosition + offset * -1;
}

}  // namespace

engine::RoutineHandle PerlinShaker::ShakePositionInstance(engine::Node* target, Vec3 mag, float duration, float motion,
                                                          bool isSexy, bool ignoreTimeScale, EaseStyle ease,
                                                          float timeAttenuate, float hor, float ver) {
    return startRoutine(shake(engine::Handle<engine::Node>(target), mag, duration, motion, isSexy, ignoreTimeScale, ease,
                              timeAttenuate, hor, ver));
}
