#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

// The help and contact panels' shared look: a paper page under a header
// with its title and a back button that closes the panel.
namespace HelpUi {

inline const engine::Color kPaper{0.98f, 0.97f, 0.93f};
inline const engine::Color kInk{0.25f, 0.2f, 0.14f};
inline constexpr float kHeaderH = 220;

// The header band with `title` and "BackButton"; returns the title label.
engine::ui::Label* header(engine::Node* root, const std::string& title);
// A round button drawn from an SVG sprite, `size` across.
engine::ui::Button* roundButton(engine::Node* parent, const std::string& name, const std::string& sprite, float size);

}  // namespace HelpUi
