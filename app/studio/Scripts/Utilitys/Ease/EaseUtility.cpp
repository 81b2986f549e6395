/*
 * Turns an easing style or a curve into moving values, at once through EasedLerp or over many
 * frames through To. Styles go through Get, which checks the range and picks an equation from a
 * table indexed by the style's number. The To overloads share the tween routine, which reports the
 * start, waits out the delay, eases by GlobalTimer's frame time and finishes on the exact end. The
 * last functions wrap curves and Bezier weights as callables that take a time, two values and a
 * duration.
 */
#include "app/studio/Scripts/Utilitys/Ease/EaseUtility.h"

#include <array>
#include <string>
#include <type_traits>

#include "app/studio/Scripts/Components/GlobalTimer/GlobalTimer.h"
#include "app/studio/Scripts/Utilitys/Ease/EaseImplement.h"
#include "engine/core/Log.h"

namespace {

using E = EaseImplement;
// One equation per style, in the styles' order. A constant table: nothing is
// made at run time, so easing by style never allocates.
constexpr std::array<EaseUtility::EaseDelegate, kEaseStyleCount> kEquations = {
    E::LinearEaseNone,  E::LinearEaseIn,     E::LinearEaseOut,   E::LinearEaseInOut, E::QuadEaseIn,
    E::QuadEaseInOut,   E::QuadEaseOut,      E::BounceEaseIn,    E::BounceEaseOut,   E::BounceEaseInOut,
    E::CircleEaseIn,    E::CircleEaseOut,    E::CircleEaseInOut, E::CubicEaseIn,     E::CubicEaseOut,
    E::CubicEaseInOut,  E::ElasticEaseIn,    E::ElasticEaseOut,  E::ElasticEaseInOut, E::ExpoEaseIn,
    E::ExpoEaseOut,     E::ExpoEaseInOut,    E::BackEaseIn,      E::BackEaseOut,     E::BackEaseInOut,
    E::QuartEaseIn,     E::QuartEaseOut,     E::QuartEaseInOut,  E::QuintEaseIn,     E::QuintEaseOut,
    E::QuintEaseInOut,  E::SineEaseIn,       E::SineEaseOut,     E::SineEaseInOut,   E::StrongEaseIn,
    E::StrongEaseOut,   E::StrongEaseInOut,
};

using engine::Vec2;
using engine::Vec3;

Vec2 each(Vec2 a, Vec2 b, const std::function<float(float, float)>& f) { return {f(a.x, b.x), f(a.y, b.y)}; }
Vec3 each(Vec3 a, Vec3 b, const std::function<float(float, float)>& f) {
    return {f(a.x, b.x), f(a.y, b.y), f(a.z, b.z)};
}

// The parameters are taken by value so that they live in the coroutine's own frame; references to
// a caller's locals could dangle after the first co_await.
template <class T, class Ease>
engine::Routine tween(T start, T end, float duration, Ease ease, std::function<void(T)> OnUpdate,
                      std::function<void()> OnComplete, float delay) {
    float e = 0;
    if constexpr (std::is_same_v<Ease, EaseStyle>) {
        // Refused once, with the log line of Get: the tween then jumps to its end.
        if (!EaseUtility::Get(ease)) duration = 0;
    }
    // Reported before the delay, so the target already stands at its start value while it waits.
    if (OnUpdate) OnUpdate(start);
    while (e < delay) {
        co_await engine::NextFrame{};
        e += OrvantaGames::GlobalTimer::deltaTime();
    }
    // Time waited beyond the delay is dropped: with a delay of 0.1 and frames of 0.06 the wait
    // takes 0.12, and easing still begins at 0.
    e = 0;
    while (e < duration) {
        // The loop condition keeps duration above 0 here and the fraction below 1; a duration of 0
        // or less skips straight to the end.
        if (OnUpdate) OnUpdate(EaseUtility::EasedLerp(start, end, e / duration, ease));
        co_await engine::NextFrame{};
        e += OrvantaGames::GlobalTimer::deltaTime();
    }
    // Sent separately because the last eased value falls short of the full time, and an equation
    // such as Expo In does not reach the end by itself.
    if (OnUpdate) OnUpdate(end);
    if (OnComplete) OnComplete();
}

}  // namespace

EaseUtility::EaseDelegate EaseUtility::Get(EaseStyle style) {
    // Stored numbers can be cast to a style that does not exist; this check keeps them from
    // indexing past the table. Callers must test for the null result.
    if (!isEaseStyle(style)) {
        engine::Log::error("[EaseUtility] No ease style " + std::to_string(static_cast<int>(style)));
        return nullptr;
    }
    // Relies on the table and the enum keeping the same order: QuadEaseInOut is 5 and QuadEaseOut
    // is 6 in both.
    return kEquations[static_cast<size_t>(style)];
}

float EaseUtility::EasedLerp(float from, float to, float t, EaseStyle style) {
    EaseDelegate f = Get(style);
    // A duration of 1 makes t the fraction itself, and the equation wants the change, not the end:
    // from 10 to 20 with QuadEaseIn at 0.5 gives 12.5. An unknown style stays at from.
    return f ? f(t, from, to - from, 1) : from;
}
Vec2 EaseUtility::EasedLerp(Vec2 from, Vec2 to, float t, EaseStyle style) {
    return each(from, to, [&](float a, float b) { return EasedLerp(a, b, t, style); });
}
Vec3 EaseUtility::EasedLerp(Vec3 from, Vec3 to, float t, EaseStyle style) {
    return each(from, to, [&](float a, float b) { return EasedLerp(a, b, t, style); });
}
// The curve's output is the result itself, not a fraction of the way, so the two ends are ignored;
// an empty curve gives 0.
float EaseUtility::EasedLerp(float, float, float t, const StudioCurve& curve) { return curve ? curve(t) : 0.0f; }
Vec2 EaseUtility::EasedLerp(Vec2 from, Vec2 to, float t, const StudioCurve& curve) {
    return each(from, to, [&](float a, float b) { return EasedLerp(a, b, t, curve); });
}
Vec3 EaseUtility::EasedLerp(Vec3 from, Vec3 to, float t, const StudioCurve& curve) {
    return each(from, to, [&](float a, float b) { return EasedLerp(a, b, t, curve); });
}

engine::Routine EaseUtility::To(float s, float e, float d, EaseStyle ease, std::function<void(float)> u,
                                std::function<void()> c, float delay) {
    return tween<float>(s, e, d, ease, std::move(u), std::move(c), delay);
}
engine::Routine EaseUtility::To(Vec2 s, Vec2 e, float d, EaseStyle ease, std::function<void(Vec2)> u,
                                std::function<void()> c, float delay) {
    return tween<Vec2>(s, e, d, ease, std::move(u), std::move(c), delay);
}
engine::Routine EaseUtility::To(Vec3 s, Vec3 e, float d, EaseStyle ease, std::function<void(Vec3)> u,
                                std::function<void()> c, float delay) {
    return tween<Vec3>(s, e, d, ease, std::move(u), std::move(c), delay);
}
engine::Routine EaseUtility::To(float s, float e, float d, StudioCurve ease, std::function<void(float)> u,
                                std::function<void()> c, float delay) {
    return tween<float>(s, e, d, std::move(ease), std::move(u), std::move(c), delay);
}
engine::Routine EaseUtility::To(Vec2 s, Vec2 e, float d, StudioCurve ease, std::function<void(Vec2)> u,
                                std::function<void()> c, float delay) {
    return tween<Vec2>(s, e, d, std::move(ease), std::move(u), std::move(c), delay);
}
engine::Routine EaseUtility::To(Vec3 s, Vec3 e, float d, StudioCurve ease, std::function<void(Vec3)> u,
                                std::function<void()> c, float delay) {
    return tween<Vec3>(s, e, d, std::move(ease), std::move(u), std::move(c), delay);
}

std::function<float(float, float, float, float)> EaseUtility::FromAnimationCurve(StudioCurve curve) {
    // The curve is read at the raw time, so its own keys set both the length and the values.
    return [curve = std::move(curve)](float current, float, float, float) { return curve(current); };
}
std::function<float(float, float, float, float)> EaseUtility::FromScalingAnimationCurve(StudioCurve curve) {
    return [curve = std::move(curve)](float current, float from, float to, float duration) {
        // Avoids dividing by zero and lands on the end. Otherwise the curve gives the fraction of
        // the way: from 10 to 30 with a curve value of 0.25 gives 15.
        if (duration <= 0) return to;
        return from + (to - from) * curve(current / duration);
    };
}
std::function<float(float, float, float, float)> EaseUtility::FromVerticalScalingAnimationCurve(StudioCurve curve) {
    return FromScalingAnimationCurve(std::move(curve));
}
std::function<float(float, float, float, float)> EaseUtility::CubicBezier(float p0, float p1, float p2, float p3) {
    // Here c is the change, not the end value that the scaling curve form above takes, and d must
    // not be 0.
    return [=](float current, float b, float c, float d) {
        const float x = current / d;
        const float y = 1 - x;
        // The time fraction is the Bezier parameter itself, and p0 to p3 weigh the change.
        // Starting at b and ending at b + c needs p0 = 0 and p3 = 1; weights 0, 0, 1, 1 give 0.5
        // halfway.
        return b + c * (y * y * y * p0 + 3 * x * y * y * p1 + 3 * x * x * y * p2 + x * x * x * p3);
    };
}
