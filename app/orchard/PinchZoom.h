#pragma once
#include <span>

#include "engine/core/Math.h"

// Two fingers on the orchard zoom it: the change in their distance from one
// frame to the next is the zoom factor, about their midpoint. A press during
// which a second finger came down is a pinch, never a tap.
class PinchZoom {
public:
    struct Step {
        bool active = false;  // two fingers are down
        float factor = 1;     // this frame's zoom (1: none)
        engine::Vec2 centre;  // screen pixels
    };
    // The fingers down this frame, in screen pixels.
    Step update(std::span<const engine::Vec2> fingers);
    // A second finger came down since the last time none was down.
    bool pinchedSincePress() const { return pinched_; }
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool pinched_ = false;
    float lastDistance_ = 0;
};
