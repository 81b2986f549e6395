/*
 * Turns normalised time into progress for the built-in curves, with one switch that picks the
 * formula. Most in-out curves double the time to v, play the In shape at half height while v is
 * below 1, then shift v and play the Out shape in the upper half. Bounce and Elastic share the
 * helpers above the switch. No state is kept, so a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

// Powers of two and trigonometry in double, narrowed to float, so the curves
// agree with the studio library's equations to the last bit that matters.
float pow2(float x) { return static_cast<float>(std::pow(2.0, static_cast<double>(x))); }
float sinD(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float cosD(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;

// Four arcs of the same parabola. 7.5625 is 2.75 squared, so the first arc reaches 1 at t =
// 1/2.75; each later one is centred on its own low point and lifted. For t = 0.5 the second arc
// applies: t becomes about -0.04545 and the result is 0.015625 + 0.75 = 0.765625.
float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// OutBounce with time and progress both reversed: t = 0.5 gives 1 - 0.765625 = 0.234375.
float inBounce(float t) { return 1 - outBounce(1 - t); }

// Amplitude and phase shift of the Elastic eases for a change of 1.
void elasticShape(float amplitude, float period, float& a, float& q) {
    // Below 1, asin(1 / a) would have no real result. A quarter period is what the other branch
    // gives for a = 1.
    if (amplitude < 1) {
        a = 1;
        q = period / 4;
    } else {
        a = amplitude;
        // Chosen so that a * sin(q * 2 pi / period) is 1, which makes the wave meet the ends of
        // the change. An amplitude of 2 gives asin(0.5), so q is period / 12.
        q = period / kTwoPi * static_cast<float>(std::asin(1.0 / static_cast<double>(a)));
    }
}

}  // namespace

float evaluateEase(Ease ease, float t, float s, float amplitude, float period) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return -cosD(t * kHalfPi) + 1;
        case Ease::OutSine: return sinD(t * kHalfPi);
        case Ease::InOutSine:
            // The subtraction is done in double before narrowing, which keeps precision for small
            // t, where the cosine is close to 1.
            return -0.5f * static_cast<float>(std::cos(3.14159265358979323846 * static_cast<double>(t)) - 1.0);
        case Ease::InQuad: return t * t;
        case Ease::Default:
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: {
            const float v = t * 2;
            if (v < 1) return 0.5f * v * v;
            // At t = 0.75, v is 1.5 and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875.
            return -0.5f * ((v - 1) * (v - 3) - 1);
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            float v = t * 2;
            if (v < 1) return 0.5f * v * v * v;
            // Moves v from [1, 2] to [-1, 0], so the cube rises to 0 at the end: t = 0.75 gives v
            // = -0.5 and 0.5 * (-0.125 + 2) = 0.9375.
            v -= 2;
            return 0.5f * (v * v * v + 2);
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1;
            // An even power loses the sign of u, so it is subtracted from 1 here, where the cubic
            // and quintic add it.
            return -(u * u * u * u - 1);
        }
        case Ease::InOutQuart: {
            float v = t * 2;
            if (v < 1) return 0.5f * v * v * v * v;
            v -= 2;
            return -0.5f * (v * v * v * v - 2);
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            float v = t * 2;
            if (v < 1) return 0.5f * v * v * v * v * v;
            v -= 2;
            return 0.5f * (v * v * v * v * v + 2);
        }
        // Without the test, t = 0 would give 2^-10, about 0.001, and the tween would not begin
        // exactly at its start. OutExpo needs the same at t = 1.
        case Ease::InExpo: return t == 0 ? 0.0f : pow2(10 * (t - 1));
        case Ease::OutExpo: return t == 1 ? 1.0f : 1 - pow2(-10 * t);
        case Ease::InOutExpo: {
            if (t == 0) return 0;
            if (t == 1) return 1;
            const float v = t * 2;
            if (v < 1) return 0.5f * pow2(10 * (v - 1));
            return 0.5f * (2 - pow2(-10 * (v - 1)));
        }
        // Needs t within [-1, 1]: beyond that the root's argument is negative and the result is
        // NaN.
        case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc: {
            const float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            float v = t * 2;
            if (v < 1) return -0.5f * (std::sqrt(1 - v * v) - 1);
            v -= 2;
            return 0.5f * (std::sqrt(1 - v * v) + 1);
        }
        // Negative while t is below s / (s + 1), about 0.63 for the default s, and exactly 1 at t
        // = 1 in exact arithmetic.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the pull-back. The larger s2
            // makes up for it, so the default s still gives about 10% of the whole change.
            const float s2 = s * 1.525f;
            float v = t * 2;
            if (v < 1) return 0.5f * (v * v * ((s2 + 1) * v - s2));
            v -= 2;
            return 0.5f * (v * v * ((s2 + 1) * v + s2) + 2);
        }
        case Ease::InElastic: {
            if (t == 0) return 0;
            if (t == 1) return 1;
            // The period is a divisor below, so 0 has to be replaced before use.
            const float p = period == 0 ? 0.3f : period;
            float a, q;
            elasticShape(amplitude, p, a, q);
            const float w = t - 1;
            return -(a * pow2(10 * w) * sinD((w - q) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0) return 0;
            if (t == 1) return 1;
            const float p = period == 0 ? 0.3f : period;
            float a, q;
            elasticShape(amplitude, p, a, q);
            return a * pow2(-10 * t) * sinD((t - q) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0) return 0;
            const float v = t * 2;
            // Doubling a float is exact, so this is true just when t is 1.
            if (v == 2) return 1;
            const float p = period == 0 ? 0.3f * 1.5f : period;
            float a, q;
            elasticShape(amplitude, p, a, q);
            const float w = v - 1;
            if (v < 1) return -0.5f * (a * pow2(10 * w) * sinD((w - q) * kTwoPi / p));
            // Both halves give 0.5 at w = 0, because a * sin(-q * 2 pi / p) is -1 there, so the
            // curve has no jump in the middle.
            return a * pow2(-10 * w) * sinD((w - q) * kTwoPi / p) * 0.5f + 1;
        }
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return inBounce(t * 2) * 0.5f;
            return outBounce(t * 2 - 1) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enum, which then plays as Linear.
    return t;
}

}  // namespace engine
