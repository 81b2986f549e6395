#pragma once
#include <string>
#include <vector>

namespace engine {

// What a track moves. Positions go through the node's RectTransform when it
// has one (its anchored position), else the node's local position.
enum class AnimProperty { PositionX, PositionY, ScaleX, ScaleY, RotationZ, Active, Sprite };

// A value at a time. Numbers are interpolated linearly between keys; Active
// (value >= 0.5 is on) and Sprite (an Image's sprite name) step at each key.
struct AnimKey {
    float time = 0;
    float value = 0;
    std::string sprite;
};

struct AnimTrack {
    std::string path;  // child path below the animator's node, "" for the node itself
    AnimProperty property = AnimProperty::PositionX;
    std::vector<AnimKey> keys;  // in time order

    // The value at `t`; before the first key the first, after the last the last.
    float sample(float t) const;
    const std::string& spriteAt(float t) const;
};

struct AnimClip {
    std::vector<AnimTrack> tracks;
    bool loop = false;

    // The time of the last key of any track.
    float length() const;
    AnimClip& add(std::string path, AnimProperty property, std::vector<AnimKey> keys);
};

// A state of the animator: its clip and, for a clip that does not loop, the
// state it moves on to when the clip ends ("" stays on the last frame).
struct AnimState {
    std::string name;
    AnimClip clip;
    std::string next;
};

}  // namespace engine
