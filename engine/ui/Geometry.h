/*
 * Plain value types for 2D layout: rectangles held as a corner plus a size, and affine maps that
 * carry points between spaces. A map is built from translation, rotation and scale, chained by
 * multiplication and undone by its inverse. Nothing is normalised, so a Rect with a negative width
 * or height contains no point.
 */
#pragma once
#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace engine::ui {

// An axis-aligned rectangle, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    Vec2 size() const { return {width, height}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
    static Rect fromMinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    // Disjoint rectangles give a zero size, not a negative one: spans 0..10 and 20..30 start at 20
    // and end at 10, so the width becomes 0.
    Rect intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Directions and distances have no position, so the translation is left out.
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    Affine2 inverse() const {
        const float det = determinant();
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};  // a collapsed node maps every point nowhere
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is minus the inverted matrix applied to (tx, ty), which undoes the move.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Scale about the origin, then rotate, then move.
    static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
        // With 90 degrees and a scale of (2, 1), the point (1, 0) becomes (2, 0), then (0, 2).
        const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

}  // namespace engine::ui
