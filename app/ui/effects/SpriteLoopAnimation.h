#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
}

// A looping flip-book at `frameRate` frames a second, on the image of its own
// object. It counts game time frame by frame and moves at most one picture
// per engine frame, so a long frame does not skip pictures.
class SpriteLoopAnimation : public engine::Component {
public:
    std::vector<std::string> frames;
    float frameRate = 10;
    int currentFrame = 0;  // state
    float timer = 0;       // state
    engine::ui::Image* uiImage = nullptr;  // state: found when it starts

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    std::string typeName() const override { return "SpriteLoopAnimation"; }

private:
    // A tick at the frame rate, only so a resting loop wakes for the next
    // picture; the pictures themselves follow the frame time above.
    engine::Tween wake_;
};
