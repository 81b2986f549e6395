#pragma once
#include <algorithm>

// The race's rules, one fixed step at a time: taps push the turtle along and
// speed it up (less the faster it goes); every step it slows and moves by
// its speed, until it reaches the finish.
struct RaceRules {
    static constexpr float speed_offset = 0.8f;
    static constexpr float kFinish = 600;
    static constexpr float kMaxSpeed = 8;

    float targetPositionX = 0;
    float speed = 0;
    bool isOver = false;

    void reset() { *this = RaceRules{}; }
    // A finished race takes no taps (its button is hidden).
    void tap() {
        if (isOver) return;
        targetPositionX += 8;
        speed = std::min(kMaxSpeed, speed + speed_offset * (speed < 0.5f ? 0.5f : speed < 1 ? 0.4f : 0.3f));
    }
    // True on the step that finishes the race.
    bool step() {
        if (isOver) return false;
        float v = speed - speed_offset * 0.015f;
        v -= speed_offset * (v < 1 ? 0.02f : v < 2 ? 0.012f : 0.008f);
        speed = std::max(0.0f, v);
        targetPositionX += speed;
        if (targetPositionX < kFinish) return false;
        targetPositionX = kFinish;
        isOver = true;
        return true;
    }
    // The turtle's place on the track, from -300 at the start to 300 at the finish.
    float turtleX() const { return targetPositionX - 300; }
};
