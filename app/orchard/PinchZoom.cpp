/*
 * Turns successive two-finger distances into a zoom factor, keeping the last distance between
 * calls.
 */
#include "app/orchard/PinchZoom.h"

namespace {
// Fingers closer than this give no usable ratio.
constexpr float kMinDistance = 4;
}

PinchZoom::Step PinchZoom::update(std::span<const engine::Vec2> fingers) {
    Step s;
    if (fingers.size() < 2) {
        active_ = false;
        if (fingers.empty()) pinched_ = false;
        return s;
    }
    const float d = (fingers[1] - fingers[0]).length();
    s.active = true;
    s.centre = (fingers[0] + fingers[1]) * 0.5f;
    // The first frame of a pinch only records its distance; going from 100 to 110 pixels then
    // gives 1.1.
    if (active_ && lastDistance_ >= kMinDistance && d >= kMinDistance) s.factor = d / lastDistance_;
    active_ = true;
    pinched_ = true;
    lastDistance_ = d;
    return s;
}
