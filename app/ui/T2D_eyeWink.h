#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

// Makes an eye blink on its own: 1 s after enabling, a double blink of the
// eye (scale y to 0.2 and back, twice) while its dark part scales the other
// way to keep its height, then a pause of `time_wink2`, then again.
class T2D_eyeWink : public engine::Component {
public:
    // The eye's dark part, a child of the eye.
    engine::Handle<engine::Node> blackTrans;
    // One lid movement.
    float time_wink = 0.05f;
    // The pause after a double blink.
    float time_wink2 = 4.f;
    // The 1 s start timer.
    engine::Tween wink_tweener;

    void onEnable() override;
    void onDisable() override;
    // One blink cycle; the next follows when it ends.
    void Wink();
    // Cycles started since creation.
    int blinkCycles() const { return cycles_; }

    std::string typeName() const override { return "T2D_eyeWink"; }

private:
    void stopTweens();
    int cycles_ = 0;
};
