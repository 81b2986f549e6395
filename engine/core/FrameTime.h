#pragma once
#include <cstdint>

namespace engine {

// The loop's view of time for the current frame.
struct FrameTime {
    double time = 0;                // game time since start, follows timeScale
    double unscaledTime = 0;        // since start, ignores timeScale
    double deltaTime = 0;           // game seconds of this frame
    double unscaledDeltaTime = 0;   // seconds of this frame
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;  // a long stall counts as this much
    int64_t frameCount = 0;
};

}  // namespace engine
