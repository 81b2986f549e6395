#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace testing_support {

// A fresh engine on a manual clock for each test.
class EngineTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(clock);

    void frame(double dt = 1.0 / 60.0) { engine->stepManual(dt); }
    void frames(int n, double dt = 1.0 / 60.0) { engine->stepFrames(n, dt); }
    // Frames until `seconds` of game time have passed.
    void runFor(double seconds, double dt = 1.0 / 60.0) {
        const int n = static_cast<int>(seconds / dt + 0.5);
        frames(n, dt);
    }
    // Frames of `dt` until the game time reaches `gameTime`.
    void runUntil(double gameTime, double dt) {
        while (engine->time().time + dt / 2 < gameTime) frame(dt);
    }
};

}  // namespace testing_support
