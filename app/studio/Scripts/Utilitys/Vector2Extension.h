/*
 * Header-only helpers for 2D vectors: rotation, conversion between angle and direction, dropping
 * one axis of a 3D vector, and random points. Callers pass and receive degrees; the trigonometry
 * inside works in radians. Plain holders for a number or a list of sprite names follow.
 */
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

// Rotation, angles and random directions of 2D vectors; angles in degrees.
class Vector2Extension {
public:
    enum class CovertMethod { xy = 0, xz = 1, yz = 2 };

    static engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
        const float t = degrees * 0.017453292f;
        // Positive degrees turn from x towards y: (1, 0) turned by 90 becomes about (0, 1).
        return {v.x * std::cos(t) - v.y * std::sin(t), v.x * std::sin(t) + v.y * std::cos(t)};
    }
    // The result lies between -180 and 180 and ignores the length: (0, 2) gives 90.
    static float ToAngle(engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }
    static engine::Vec2 FromAngle(float angle) {
        const float t = angle * 0.017453292f;
        return {std::cos(t), std::sin(t)};
    }
    static engine::Vec2 FromVector3(engine::Vec3 v, CovertMethod method = CovertMethod::xy) {
        switch (method) {
            case CovertMethod::xy: return {v.x, v.y};
            case CovertMethod::xz: return {v.x, v.z};
            case CovertMethod::yz: return {v.y, v.z};
        }
        return {};
    }
    static engine::Vec2 RandomInSqaure() {
        const float x = engine::Random::range(-1.0f, 1.0f);
        return {x, engine::Random::range(-1.0f, 1.0f)};
    }
    // The angle is drawn in radians over one full turn, then converted because FromAngle takes
    // degrees.
    static engine::Vec2 RandomOnCircle() { return FromAngle(engine::Random::range(0.0f, 6.2831855f) * 57.29578f); }
};

// Shared values that scene objects refer to.
struct FloatVariable {
    float Value = 0;
};
struct IntVariable {
    int value = 0;
};
struct SpriteList {
    std::vector<std::string> spriteList;  // sprite asset names
    int Count() const { return static_cast<int>(spriteList.size()); }
    // None (empty) for an index out of range.
    std::string Get(int index) const { return index < 0 || index >= Count() ? std::string() : spriteList[static_cast<size_t>(index)]; }
    // The count is tested first, so no index is drawn from an empty range.
    std::string GetRandom() const { return Count() == 0 ? std::string() : Get(engine::Random::range(0, Count())); }
};
