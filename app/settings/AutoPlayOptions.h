#pragma once
#include <array>

// The ten switches of hands-free auto-play, in the order they are shown and
// saved: each a stored setting of GameManager under its own name, "1" or "0".
// A learner who never changed them has only playEn on (the settings load's
// default). The first four say what is spoken; at least one stays on.
struct AutoPlayOption {
    const char* key;
    bool* field;
    const char* term;  // the option's label
};

struct AutoPlayOptions {
    static constexpr int kCount = 10;
    static constexpr int kPlaySwitches = 4;
    using Values = std::array<bool, kCount>;

    static const std::array<AutoPlayOption, kCount>& all();
    static Values current();
    static void apply(const Values& v);
    // Writes all ten to GameManager and the user table (mirrored for upload).
    static void save(const Values& v);
};
