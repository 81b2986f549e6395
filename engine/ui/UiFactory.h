#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace engine::ui {

class Button;
class Canvas;
class Image;
class InputField;
class Label;
class ScrollView;
class Slider;
class Toggle;

// Builds the usual widget trees in code, the way window prefabs are made.
// Each returns the component on the new node `name` under `parent`.
struct UiFactory {
    static Canvas* canvas(const std::string& name, int sortOrder = 0);
    static Node* node(Node* parent, const std::string& name);
    // Fills the parent, inset by the margins.
    static Node* stretched(Node* parent, const std::string& name, float left = 0, float bottom = 0, float right = 0,
                           float top = 0);
    static Image* image(Node* parent, const std::string& name, Color color, Vec2 size = {100, 100});
    static Label* label(Node* parent, const std::string& name, const std::string& text, float fontSize = 36,
                        Color color = Color::black());
    // A label centred in a `box` at `pos`, both ways, that takes no taps.
    static Label* centredLabel(Node* parent, const std::string& name, const std::string& text, float fontSize,
                               Color color, Vec2 pos, Vec2 box);
    // An image with a centred label child "Text".
    static Button* button(Node* parent, const std::string& name, const std::string& text, Vec2 size = {300, 110},
                          Color color = Color(0.30f, 0.62f, 0.36f));
    // A button that is only its picture (no label, no rounded plate).
    static Button* iconButton(Node* parent, const std::string& name, const std::string& sprite, Vec2 size);
    // A box "Background" with a check mark "Checkmark" and a label "Label".
    static Toggle* toggle(Node* parent, const std::string& name, const std::string& text, Vec2 size = {400, 90});
    static Slider* slider(Node* parent, const std::string& name, Vec2 size = {500, 60});
    // "Viewport" (masked) holding "Content"; vertical by default.
    static ScrollView* scrollView(Node* parent, const std::string& name, Vec2 size = {600, 800});
    // A frame with "Text" and "Placeholder" labels.
    static InputField* inputField(Node* parent, const std::string& name, const std::string& placeholder,
                                  Vec2 size = {600, 110});
};

}  // namespace engine::ui
