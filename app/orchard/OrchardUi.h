#pragma once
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
