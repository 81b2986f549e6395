#pragma once
#include <functional>

// Swallows taps while windows move. Every transition that blocks holds one
// count and gives it back when it ends, so two overlapping transitions keep
// input blocked until the later one is done; a stray release never drives the
// count below zero. `onChange` hears every switch between blocked and free.
class InputBlocker {
public:
    void block();
    void unblock();
    // Drops every count (a reload that discards the windows mid-move).
    void reset();
    bool isBlocked() const { return count_ > 0; }
    int count() const { return count_; }
    std::function<void(bool blocked)> onChange;

private:
    int count_ = 0;
};
