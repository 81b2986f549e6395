#pragma once
#include <algorithm>
#include <cmath>

// The spin's rules: taps wind the turtle up (less the faster it turns), every
// fixed step it winds down a little; at 10 it is over and keeps turning.
struct SpinRules {
    static constexpr float kTop = 10;

    float speed = 0;
    float speed_2 = 0;  // the speed shown, to two decimals
    bool isOver = false;
    bool tappedOnce = false;  // for the component's whole life, not one game

    void reset() {
        speed = speed_2 = 0;
        isOver = false;
    }
    // True on the first tap of the component's life (the turtle starts its spin).
    bool tap() {
        if (isOver) return false;
        speed += speed < 0.5f ? 0.6f : speed < 1 ? 0.5f : 0.4f;
        const bool first = !tappedOnce;
        tappedOnce = true;
        return first;
    }
    // True on the step that ends the game.
    bool step() {
        if (isOver) return false;
        float a = speed - 0.015f;
        a += a < 1 ? -0.01f : a < 2 ? -0.005f : -0.0025f;
        speed = std::clamp(a, 0.0f, kTop);
        speed_2 = std::floor(speed * 100) / 100;
        if (speed_2 < kTop) return false;
        isOver = true;
        return true;
    }
    // Degrees turned in `seconds` of a step, also once over.
    float turn(float seconds) const { return 8 * speed_2 * speed_2 * seconds; }
};
