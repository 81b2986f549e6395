#pragma once

// The fruit counter's rules: each tap shows the next fruit; after the last
// one the game is done and further taps do nothing.
struct FruitCounterRules {
    int which = 0;
    int count = 0;

    void reset() { which = 0; }
    // The fruit to show for this tap, or -1 when all are shown.
    int tap() { return which < count ? which++ : -1; }
    bool done() const { return which >= count; }
};
