#pragma once

// The tap games advance on a fixed-rate step, not the frame: the frames'
// time is gathered and spent in whole steps.
class FixedStep {
public:
    static constexpr double kSeconds = 0.02;  // 50 steps a second
    // How many steps `frameSeconds` of game time completes.
    int advance(double frameSeconds) {
        acc_ += frameSeconds;
        int n = 0;
        while (acc_ >= kSeconds - 1e-9) {
            acc_ -= kSeconds;
            ++n;
        }
        return n;
    }
    void reset() { acc_ = 0; }

private:
    double acc_ = 0;
};
