#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Draws, inside its rectangle and tinted by its colour, the blurred copy of
// what the frame drew before its capture node (itself, or the ancestor
// `captureLevelsUp` levels up): a window's backdrop shows the screen behind
// the window, blurred. The blur is made only while a capture is on
// (engine::fx::ScreenBlur); without one the backdrop draws nothing and the
// screen behind shows as it is. With several backdrops in a frame, the
// first one drawn sets what all of them show.
class BlurredBackdrop : public Graphic {
public:
    int captureLevelsUp = 0;
    BlurredBackdrop() { raycastTarget = false; }
    // A backdrop "BlurBG" filling `parent` (a window's dark backdrop, say),
    // showing what the frame drew before `window`, one of its ancestors;
    // untinted (a software renderer blends it fastest), at `alpha`.
    static BlurredBackdrop* behind(Node* window, Node* parent, float alpha);
    // The node before which the frame is captured.
    Node* captureNode() const;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    std::string typeName() const override { return "BlurredBackdrop"; }
};

// The backdrops now enabled, for the renderer to know where to capture.
class BlurredBackdrops : public Service {
public:
    static BlurredBackdrops& get() { return Engine::current().service<BlurredBackdrops>(); }
    const std::vector<BlurredBackdrop*>& enabled() const { return enabled_; }
    void add(BlurredBackdrop* b);
    void remove(BlurredBackdrop* b);

private:
    std::vector<BlurredBackdrop*> enabled_;
};

}  // namespace engine::ui
