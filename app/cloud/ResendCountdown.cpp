#include "app/cloud/ResendCountdown.h"

void ResendCountdown::start() {
    remaining_ = kSeconds;
    intoStep_ = 0;
}

void ResendCountdown::stop() {
    remaining_ = 0;
    intoStep_ = 0;
}

void ResendCountdown::advance(double dt) {
    if (remaining_ <= 0 || dt <= 0) return;
    intoStep_ += dt;
    // A small margin so sixty frames of 1/60 s make one step despite rounding.
    while (remaining_ > 0 && intoStep_ >= 1.0 - 1e-9) {
        intoStep_ -= 1.0;
        --remaining_;
    }
    if (remaining_ == 0) intoStep_ = 0;
}

std::string ResendCountdown::label() const { return remaining_ > 0 ? "(" + std::to_string(remaining_) + ")" : ""; }
