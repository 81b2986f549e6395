#pragma once
#include <string>

// The code page's resend countdown: 60 one-second steps after each mailed
// code, the label "(n)" meanwhile, the resend usable again at 0. Driven by
// the frame's game time, so a manual clock steps it exactly.
class ResendCountdown {
public:
    static constexpr int kSeconds = 60;

    void start();
    void stop();
    void advance(double dt);

    bool running() const { return remaining_ > 0; }
    int remaining() const { return remaining_; }
    bool resendEnabled() const { return remaining_ == 0; }
    // "(60)" .. "(1)"; "" once it ended (the label is hidden).
    std::string label() const;

private:
    int remaining_ = 0;
    double intoStep_ = 0;
};
