/*
 * Stateless helpers that map a number from one range to another, blend between two values by a
 * curve, and format or floor numbers. The vector forms of Remap run the scalar form once per
 * component, so they share its arithmetic and its limits. The curve blends come in pairs: one
 * clamps both the time and the curve's value, the other passes them on as they are.
 */
#pragma once
#include <cstdint>
#include <string>

#include "app/studio/Scripts/Utilitys/Ease/EaseUtility.h"
#include "engine/core/Math.h"

class FloatExtension {
public:
    // Divides before it scales, so the last bits can differ from MathUtility::Remap. Nothing is
    // clamped: 15 from 0..10 to 0..100 gives 150. from1 and to1 must differ, since their
    // difference is the divisor.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
    }
    // Floor of the value read to 7 significant digits, so 2.9999998f gives 3;
    // std::overflow_error outside the 32-bit range.
    static int FloorToInt(float value);
};

class MathUtility {
public:
    // Thousands separated by commas whatever the device language: 1,000,000;
    // negatives start with "-".
    static std::string GroupThousands(int64_t value);
    // 999, 1k, 1.5k, 1.99k, 12.34m, 1,234.56b: truncated to two decimals.
    static std::string NumberFormat(int64_t num);

    // Multiplies before it divides: 5 from 0..10 to 20..40 is 5 * 20 / 10 + 20 = 30. Input outside
    // the source range extrapolates, and toMin may be larger than toMax to reverse the direction.
    static float Remap(float input, float fromMin, float fromMax, float toMin, float toMax) {
        return (input - fromMin) * (toMax - toMin) / (fromMax - fromMin) + toMin;
    }
    static engine::Vec2 Remap(float input, float fromMin, float fromMax, engine::Vec2 toMin, engine::Vec2 toMax) {
        return {Remap(input, fromMin, fromMax, toMin.x, toMax.x), Remap(input, fromMin, fromMax, toMin.y, toMax.y)};
    }
    // Each axis has its own source range, so both must have a width other than zero.
    static engine::Vec2 Remap(engine::Vec2 in, engine::Vec2 fromMin, engine::Vec2 fromMax, engine::Vec2 toMin, engine::Vec2 toMax) {
        return {Remap(in.x, fromMin.x, fromMax.x, toMin.x, toMax.x), Remap(in.y, fromMin.y, fromMax.y, toMin.y, toMax.y)};
    }
    static engine::Vec3 Remap(float input, float fromMin, float fromMax, engine::Vec3 toMin, engine::Vec3 toMax) {
        return {Remap(input, fromMin, fromMax, toMin.x, toMax.x), Remap(input, fromMin, fromMax, toMin.y, toMax.y),
                Remap(input, fromMin, fromMax, toMin.z, toMax.z)};
    }
    static engine::Vec3 Remap(engine::Vec3 in, engine::Vec3 fromMin, engine::Vec3 fromMax, engine::Vec3 toMin, engine::Vec3 toMax) {
        return {Remap(in.x, fromMin.x, fromMax.x, toMin.x, toMax.x), Remap(in.y, fromMin.y, fromMax.y, toMin.y, toMax.y),
                Remap(in.z, fromMin.z, fromMax.z, toMin.z, toMax.z)};
    }
    // a + (b - a) x curve(t), with t and the curve's value clamped to [0, 1].
    static float CurveLerp(float a, float b, const StudioCurve& curve, float t) {
        return a + (b - a) * engine::clamp01(curve(engine::clamp01(t)));
    }
    // A curve value of 1.2 between 0 and 10 gives 12, so curves that overshoot keep their
    // overshoot. An empty curve throws std::bad_function_call, here as in the other curve blends.
    static float CurveLerpUnclamped(float a, float b, const StudioCurve& curve, float t) { return a + (b - a) * curve(t); }
    // Both clamps happen before engine::lerp, so the weight it receives lies in [0, 1].
    static engine::Vec3 CurveLerp(engine::Vec3 a, engine::Vec3 b, const StudioCurve& curve, float t) {
        return engine::lerp(a, b, engine::clamp01(curve(engine::clamp01(t))));
    }
    static engine::Vec3 CurveLerpUnclamped(engine::Vec3 a, engine::Vec3 b, const StudioCurve& curve, float t) {
        return engine::lerp(a, b, curve(t));
    }
};
