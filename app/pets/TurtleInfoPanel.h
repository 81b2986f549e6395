#pragma once
#include <string>

namespace engine {
class Component;
class Node;
namespace ui {
class CanvasGroup;
class Label;
}  // namespace ui
}  // namespace engine

// The turtle's speech panel with the game's instruction, rising beside the
// turtle at the window's top once the game is won, and going again with the
// reward or the close.
struct TurtleInfoPanel {
    static constexpr float kX = 345;
    static constexpr float kHidden = 190;
    static constexpr float kShown = 490;

    engine::ui::CanvasGroup* TurtleInfoCG = nullptr;
    engine::ui::Label* TurtleInfoText = nullptr;

    static TurtleInfoPanel build(engine::Node* parent);

    // Below and transparent, with its text.
    void Reset(const std::string& text);
    // After a win: rises and shows, 1.85 s later.
    void Rise(const engine::Component& owner);
    // The close: sinks and fades at once.
    void Sink(const engine::Component& owner);
    // The reward taken: fades and drops with an overshoot.
    void Drop(const engine::Component& owner);
    void Stop();
};
