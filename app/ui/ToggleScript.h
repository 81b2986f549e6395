#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class CanvasGroup;
class Label;
class Toggle;
}  // namespace engine::ui

// Shows a toggle's state by an object for each state and a label colour.
class ToggleScript : public engine::Component {
public:
    engine::ui::Toggle* toggle = nullptr;
    engine::Node* GO_ON = nullptr;
    engine::Node* GO_OFF = nullptr;
    engine::ui::Label* text = nullptr;
    engine::Color color_ON = engine::Color::black();
    engine::Color color_OFF{0.6f, 0.6f, 0.6f};

    void Switch_ON_OFF(bool isOn);
    void start() override;
    std::string typeName() const override { return "ToggleScript"; }
};

// Two objects, one for each state. Call Init after setting the toggle without
// notification.
class ToggleOneScript : public engine::Component {
public:
    engine::ui::Toggle* toggle = nullptr;
    engine::Node* ON = nullptr;
    engine::Node* OFF = nullptr;

    void Init();
    void awake() override;
    std::string typeName() const override { return "ToggleOneScript"; }
};

// A word chip: objects and label colours by state, a soft sound on change, and
// an animated swap of its text.
class WordToggleScript : public engine::Component {
public:
    engine::ui::Toggle* toggle = nullptr;
    engine::ui::Label* toggle_text = nullptr;
    engine::ui::Label* toggle_text2 = nullptr;
    engine::Node* ON = nullptr;
    engine::Node* OFF = nullptr;
    std::vector<engine::Color> colors{engine::Color::white(), engine::Color::black()};
    engine::ui::CanvasGroup* CG = nullptr;

    void SetIsOnView(bool isOn);
    void Effect(const std::string& t);
    void start() override;
    std::string typeName() const override { return "WordToggleScript"; }
};
