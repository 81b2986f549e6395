#pragma once
#include "engine/core/Component.h"

// Turns on the blur of what lies behind the windows that draw a blurred
// backdrop (engine::ui::BlurredBackdrop), with its settings, while it is
// enabled; disabled, the blur stops and its buffers and texture go.
class UIBlurCapture : public engine::Component {
public:
    int downsample = 2;  // the blurred copy is the screen's size shifted right by this many bits
    int iterations = 3;  // blur passes; below 1 nothing is blurred
    float spread = 1;    // how far each pass reaches

    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;
    std::string typeName() const override { return "UIBlurCapture"; }
};
