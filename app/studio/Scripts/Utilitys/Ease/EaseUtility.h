#pragma once
#include <functional>

#include "app/studio/Scripts/Utilitys/Ease/EaseStyle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

// A keyframed curve of the studio: normalised time to value (an engine
// animation track's sample, or any function of one's own).
using StudioCurve = std::function<float(float)>;

// Eased interpolation and frame-stepped tweens by studio easing style.
class EaseUtility {
public:
    // (current time, initial value, total change, duration) -> value.
    using EaseDelegate = float (*)(float, float, float, float);

    // The style's equation at normalised time t (not clamped). A style
    // outside the catalogue is refused with a log line and gives `from`.
    static float EasedLerp(float from, float to, float t, EaseStyle style);
    static engine::Vec2 EasedLerp(engine::Vec2 from, engine::Vec2 to, float t, EaseStyle style);
    static engine::Vec3 EasedLerp(engine::Vec3 from, engine::Vec3 to, float t, EaseStyle style);
    // The curve's own value at t: the curve carries the output values.
    static float EasedLerp(float from, float to, float t, const StudioCurve& curve);
    static engine::Vec2 EasedLerp(engine::Vec2 from, engine::Vec2 to, float t, const StudioCurve& curve);
    static engine::Vec3 EasedLerp(engine::Vec3 from, engine::Vec3 to, float t, const StudioCurve& curve);

    // A routine for a host's startRoutine: reports `start` at once, waits out
    // `delay`, reports an eased value every frame for `duration` seconds of
    // the global clock's frame time, then reports `end` and completes.
    static engine::Routine To(float start, float end, float duration, EaseStyle ease,
                              std::function<void(float)> OnUpdate, std::function<void()> OnComplete = {},
                              float delay = 0);
    static engine::Routine To(engine::Vec2 start, engine::Vec2 end, float duration, EaseStyle ease,
                              std::function<void(engine::Vec2)> OnUpdate, std::function<void()> OnComplete = {},
                              float delay = 0);
    static engine::Routine To(engine::Vec3 start, engine::Vec3 end, float duration, EaseStyle ease,
                              std::function<void(engine::Vec3)> OnUpdate, std::function<void()> OnComplete = {},
                              float delay = 0);
    static engine::Routine To(float start, float end, float duration, StudioCurve ease,
                              std::function<void(float)> OnUpdate, std::function<void()> OnComplete = {},
                              float delay = 0);
    static engine::Routine To(engine::Vec2 start, engine::Vec2 end, float duration, StudioCurve ease,
                              std::function<void(engine::Vec2)> OnUpdate, std::function<void()> OnComplete = {},
                              float delay = 0);
    static engine::Routine To(engine::Vec3 start, engine::Vec3 end, float duration, StudioCurve ease,
                              std::function<void(engine::Vec3)> OnUpdate, std::function<void()> OnComplete = {},
                              float delay = 0);

    // The style's equation; nullptr (logged) for a value outside the catalogue.
    static EaseDelegate Get(EaseStyle style);
    // An ease that returns curve(current) and ignores the rest.
    static std::function<float(float, float, float, float)> FromAnimationCurve(StudioCurve curve);
    // Eases that read the third argument as the end value.
    static std::function<float(float, float, float, float)> FromScalingAnimationCurve(StudioCurve curve);
    static std::function<float(float, float, float, float)> FromVerticalScalingAnimationCurve(StudioCurve curve);
    static std::function<float(float, float, float, float)> CubicBezier(float p0, float p1, float p2, float p3);
};
