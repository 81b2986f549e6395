#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
namespace ui {
class Label;
}
}  // namespace engine

// Widgets the orchard's screens share.
namespace OrchardUi {
// A one-line label centred on `pos`, `width` wide.
engine::ui::Label* centredLabel(engine::Node* parent, const std::string& name, const std::string& text, float size,
                                engine::Color color, engine::Vec2 pos, float width);
}  // namespace OrchardUi

class HalfWindowScript;
namespace engine::ui {
class Button;
}
namespace OrchardUi {
struct HalfShell {
    engine::Node* root = nullptr;
    engine::Node* panel = nullptr;  // the card, `height` tall, at the bottom
    HalfWindowScript* window = nullptr;
};
// A half dialog shell as the hub opens it: a dark backdrop, a card and the
// half window behaviour. `root` starts inactive; the hub activates it.
HalfShell halfShell(engine::Node* parent, const std::string& key, float height, bool activity);
// A green button at `pos` of the card.
engine::ui::Button* button(engine::Node* parent, const std::string& name, const std::string& term, engine::Vec2 pos,
                           engine::Vec2 size = {460, 130});
// Shows `n` fading in from transparent (through a group on it).
void fadeIn(engine::Node* n, float seconds, float delay = 0);
// Fades `n` out and then hides it; `done` runs once it is hidden.
void fadeOut(engine::Node* n, float seconds, std::function<void()> done = {});
}  // namespace OrchardUi
