/*
 * Evaluates animation tracks at a given time and assembles them into clips. Numbers blend between
 * neighbouring keys, while on/off values and sprite names hold until the next key.
 */
#include "engine/anim/AnimClip.h"

#include <algorithm>

namespace engine {

float AnimTrack::sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key after t; the two checks above ensure it has a neighbour on each side.
    // Keys (0, 0) and (2, 10) at t = 0.5 give 2.5.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
    auto lo = hi - 1;
    if (property == AnimProperty::Active) return lo->value;
    const float span = hi->time - lo->time;
    if (span <= 0) return hi->value;
    return lo->value + (hi->value - lo->value) * ((t - lo->time) / span);
}

const std::string& AnimTrack::spriteAt(float t) const {
    static const std::string empty;
    if (keys.empty()) return empty;
    // Before the first key, its sprite already applies.
    const AnimKey* at = &keys.front();
    for (const auto& k : keys)
        if (k.time <= t) at = &k;
    return at->sprite;
}

float AnimClip::length() const {
    float len = 0;
    for (const auto& tr : tracks)
        if (!tr.keys.empty()) len = std::max(len, tr.keys.back().time);
    return len;
}

AnimClip& AnimClip::add(std::string path, AnimProperty property, std::vector<AnimKey> keys) {
    tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

}  // namespace engine
