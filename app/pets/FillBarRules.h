#pragma once
#include <algorithm>

// The fill-the-bar game's rules: each tap adds a little (more while the bar
// is nearly empty), each fixed step drains it; full once, it stays finished.
struct FillBarRules {
    static constexpr float kDrain = 0.0007f;

    float value = 0;
    bool isFinish = false;

    void reset() { *this = FillBarRules{}; }
    // True on the tap that fills the bar.
    bool AddValue() {
        value += value < 0.06f ? 0.02f : value < 0.25f ? 0.015f : 0.01f;
        if (value < 1 || isFinish) return false;
        isFinish = true;
        return true;
    }
    void step() {
        if (!isFinish) value = std::max(0.0f, value - kDrain);
    }
    float shown() const { return isFinish ? 1 : std::min(value, 1.0f); }
};
