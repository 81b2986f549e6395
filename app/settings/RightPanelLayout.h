#pragma once
#include <string>

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui
class RightWindowScript;

// The frame of the settings' right panels: a paper page with a title bar,
// its back button wired by a RightWindowScript, and a body under the bar
// that the panel fills.
struct RightPanelLayout {
    engine::Node* root = nullptr;
    engine::Node* body = nullptr;
    engine::ui::Label* title = nullptr;
    engine::ui::Button* back = nullptr;
    RightWindowScript* window = nullptr;

    // The root is named `key` and built inactive, as the hub expects.
    static RightPanelLayout build(engine::Node* parent, const std::string& key);
};
