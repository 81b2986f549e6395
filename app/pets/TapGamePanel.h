#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

// The frame the tap games share: a dark backdrop that is also a close
// button, a card with the game's title, a tap button and a close button.
struct TapGamePanel {
    engine::Node* root = nullptr;
    engine::Node* card = nullptr;
    engine::ui::Button* blackBG = nullptr;
    engine::ui::Button* tap = nullptr;
    engine::ui::Button* close = nullptr;
    engine::ui::Label* title = nullptr;

    // Built inactive under `parent`, named `name`; texts are terms.
    static TapGamePanel build(engine::Node* parent, const std::string& name, const std::string& titleTerm,
                              const std::string& tapTerm);
    // A label on the card at `pos`.
    static engine::ui::Label* text(engine::Node* card, const std::string& name, float size, engine::Vec2 pos,
                                   engine::Vec2 box);
};
