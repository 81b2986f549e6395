/*
 * Maps a time t within a duration d to a value that travels from b towards b + c. Most equations
 * hand the fraction t / d to the engine's ease and stretch the result through scaled; the Back
 * forms do the same with an overshoot passed along. Linear, Expo In and the Full elastic forms are
 * worked out here, the last sharing elasticShape for amplitude and phase. The functions keep no
 * state, and none here clamps t.
 */
#include "app/studio/Scripts/Utilitys/Ease/EaseImplement.h"

#include <cmath>
#include <optional>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// The engine's ease works on a fraction of the time and returns a fraction of the change. With b =
// 10, c = 20, d = 2 and t = 1, InQuad gives 0.25, so the result is 15.
float scaled(Ease e, float t, float b, float c, float d) { return c * engine::evaluateEase(e, t / d) + b; }
float pow2(float x) { return static_cast<float>(std::pow(2.0, static_cast<double>(x))); }
float sinD(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

// Amplitude and phase shift of an elastic swing of change c.
void elasticShape(float c, float& a, float p, float& q) {
    // Both branches pick q so that a * sin(q * 2π / p) equals c, which is what lets the swing meet
    // its end value. An amplitude smaller than the change would put c / a outside asin's domain,
    // so a becomes c itself, sign included, and q a quarter period. Otherwise, c = 1, a = 2 and p
    // = 0.3 give asin(0.5) / 2π * 0.3 = 0.025.
    if (a == 0 || a < std::fabs(c)) {
        a = c;
        q = p / 4;
    } else {
        q = p / EaseImplement::_2PI * static_cast<float>(std::asin(static_cast<double>(c / a)));
    }
}

// The ends of the Elastic In and Out forms, or else the normalised time u,
// the period and the swing's amplitude and phase.
std::optional<float> elasticEnds(float t, float b, float c, float d, float& a, float& p, float& u, float& q) {
    // The ends are returned exactly, without the rounding of the power and sine. Testing t before
    // the division also makes a zero duration at t = 0 yield b. When an end is returned q is not
    // set, so callers must return at once.
    if (t == 0) return b;
    u = t / d;
    if (u == 1) return b + c;
    if (p == 0) p = d * 0.3f;
    elasticShape(c, a, p, q);
    return std::nullopt;
}

}  // namespace

// The four Linear forms are the same straight line, so a style may name any of them. Here d must
// not be 0: t = d = 0 gives NaN.
float EaseImplement::LinearEaseNone(float t, float b, float c, float d) { return c * t / d + b; }
float EaseImplement::LinearEaseIn(float t, float b, float c, float d) { return c * t / d + b; }
float EaseImplement::LinearEaseOut(float t, float b, float c, float d) { return c * t / d + b; }
float EaseImplement::LinearEaseInOut(float t, float b, float c, float d) { return c * t / d + b; }

float EaseImplement::QuadEaseIn(float t, float b, float c, float d) { return scaled(Ease::InQuad, t, b, c, d); }
float EaseImplement::QuadEaseOut(float t, float b, float c, float d) { return scaled(Ease::OutQuad, t, b, c, d); }
float EaseImplement::QuadEaseInOut(float t, float b, float c, float d) { return scaled(Ease::InOutQuad, t, b, c, d); }
float EaseImplement::CubicEaseIn(float t, float b, float c, float d) { return scaled(Ease::InCubic, t, b, c, d); }
float EaseImplement::CubicEaseOut(float t, float b, float c, float d) { return scaled(Ease::OutCubic, t, b, c, d); }
float EaseImplement::CubicEaseInOut(float t, float b, float c, float d) { return scaled(Ease::InOutCubic, t, b, c, d); }
float EaseImplement::QuartEaseIn(float t, float b, float c, float d) { return scaled(Ease::InQuart, t, b, c, d); }
float EaseImplement::QuartEaseOut(float t, float b, float c, float d) { return scaled(Ease::OutQuart, t, b, c, d); }
float EaseImplement::QuartEaseInOut(float t, float b, float c, float d) { return scaled(Ease::InOutQuart, t, b, c, d); }
float EaseImplement::QuintEaseIn(float t, float b, float c, float d) { return scaled(Ease::InQuint, t, b, c, d); }
float EaseImplement::QuintEaseOut(float t, float b, float c, float d) { return scaled(Ease::OutQuint, t, b, c, d); }
float EaseImplement::QuintEaseInOut(float t, float b, float c, float d) { return scaled(Ease::InOutQuint, t, b, c, d); }
float EaseImplement::StrongEaseIn(float t, float b, float c, float d) { return QuintEaseIn(t, b, c, d); }
float EaseImplement::StrongEaseOut(float t, float b, float c, float d) { return QuintEaseOut(t, b, c, d); }
float EaseImplement::StrongEaseInOut(float t, float b, float c, float d) { return QuintEaseInOut(t, b, c, d); }
float EaseImplement::SineEaseIn(float t, float b, float c, float d) { return scaled(Ease::InSine, t, b, c, d); }
float EaseImplement::SineEaseOut(float t, float b, float c, float d) { return scaled(Ease::OutSine, t, b, c, d); }
float EaseImplement::SineEaseInOut(float t, float b, float c, float d) { return scaled(Ease::InOutSine, t, b, c, d); }

// Never quite arrives: at t = d it is 0.1 % of the change short.
float EaseImplement::ExpoEaseIn(float t, float b, float c, float d) {
    // At t = 0 the formula would give c / 1024 - c / 1000, slightly on the wrong side of b, hence
    // the separate case. Halfway through it gives 0.03125 c - 0.001 c, about 3 % of the change.
    return t == 0 ? b : c * pow2(10 * (t / d - 1)) + b - c * 0.001f;
}
float EaseImplement::ExpoEaseOut(float t, float b, float c, float d) { return scaled(Ease::OutExpo, t, b, c, d); }
float EaseImplement::ExpoEaseInOut(float t, float b, float c, float d) { return scaled(Ease::InOutExpo, t, b, c, d); }
float EaseImplement::CircleEaseIn(float t, float b, float c, float d) { return scaled(Ease::InCirc, t, b, c, d); }
float EaseImplement::CircleEaseOut(float t, float b, float c, float d) { return scaled(Ease::OutCirc, t, b, c, d); }
float EaseImplement::CircleEaseInOut(float t, float b, float c, float d) { return scaled(Ease::InOutCirc, t, b, c, d); }

float EaseImplement::BackEaseIn(float t, float b, float c, float d) { return BackEaseInFull(t, b, c, d, kBackOvershoot); }
float EaseImplement::BackEaseOut(float t, float b, float c, float d) { return BackEaseOutFull(t, b, c, d, kBackOvershoot); }
float EaseImplement::BackEaseInOut(float t, float b, float c, float d) {
    return BackEaseInOutFull(t, b, c, d, kBackOvershoot);
}
// The Full forms let the caller choose the overshoot s; the short Back forms above pass
// kBackOvershoot.
float EaseImplement::BackEaseInFull(float t, float b, float c, float d, float s) {
    return c * engine::evaluateEase(Ease::InBack, t / d, s) + b;
}
float EaseImplement::BackEaseOutFull(float t, float b, float c, float d, float s) {
    return c * engine::evaluateEase(Ease::OutBack, t / d, s) + b;
}
float EaseImplement::BackEaseInOutFull(float t, float b, float c, float d, float s) {
    return c * engine::evaluateEase(Ease::InOutBack, t / d, s) + b;
}

// With the default amplitude and period the swing is the engine's, scaled.
float EaseImplement::ElasticEaseIn(float t, float b, float c, float d) { return scaled(Ease::InElastic, t, b, c, d); }
float EaseImplement::ElasticEaseOut(float t, float b, float c, float d) { return scaled(Ease::OutElastic, t, b, c, d); }
float EaseImplement::ElasticEaseInOut(float t, float b, float c, float d) {
    return scaled(Ease::InOutElastic, t, b, c, d);
}
float EaseImplement::ElasticEaseInFull(float t, float b, float c, float d, float a, float p) {
    float u, q;
    if (auto end = elasticEnds(t, b, c, d, a, p, u, q)) return *end;
    const float w = u - 1;
    // w runs from -1 to 0, so the swing grows from about a thousandth of its size to full. At w =
    // 0 the sine term is -c, and the leading minus turns it into b + c.
    return -(a * pow2(10 * w) * sinD((w * d - q) * _2PI / p)) + b;
}
float EaseImplement::ElasticEaseOutFull(float t, float b, float c, float d, float a, float p) {
    float u, q;
    if (auto end = elasticEnds(t, b, c, d, a, p, u, q)) return *end;
    // The reverse of the In form: at u = 0 the sine term is -c and cancels the added c, leaving b,
    // and the swing then dies away around b + c.
    return a * pow2(-10 * u) * sinD((u * d - q) * _2PI / p) + c + b;
}
float EaseImplement::ElasticEaseInOutFull(float t, float b, float c, float d, float a, float p) {
    if (t == 0) return b;
    // v counts half durations, from 0 to 2, so the end test differs from the one in elasticEnds
    // and the default period is half as long again.
    const float v = t / (d / 2);
    if (v == 2) return b + c;
    if (p == 0) p = d * (0.3f * 1.5f);
    float q;
    elasticShape(c, a, p, q);
    const float w = v - 1;
    // Each half carries half the swing. At v = 1 the first form would give b + c / 2 and the
    // second gives -c / 2 + c + b, the same point, so the halves join without a jump.
    if (v < 1) return -0.5f * (a * pow2(10 * w) * sinD((w * d - q) * _2PI / p)) + b;
    return a * pow2(-10 * w) * sinD((w * d - q) * _2PI / p) * 0.5f + c + b;
}

float EaseImplement::BounceEaseIn(float t, float b, float c, float d) { return scaled(Ease::InBounce, t, b, c, d); }
float EaseImplement::BounceEaseOut(float t, float b, float c, float d) { return scaled(Ease::OutBounce, t, b, c, d); }
float EaseImplement::BounceEaseInOut(float t, float b, float c, float d) {
    return scaled(Ease::InOutBounce, t, b, c, d);
}
