#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Slider;
}  // namespace engine::ui

// The challenge's question-count slider with its plus and minus buttons:
// whole numbers from 10 to the list's size, starting at the whole list.
class SliderStepperScript : public engine::Component {
public:
    static constexpr int kMinimum = 10;

    engine::ui::Slider* stepperSlider = nullptr;
    engine::ui::Button* AddButton = nullptr;
    engine::ui::Button* MinusButton = nullptr;
    // Every value change, truncated to a whole number.
    std::function<void(int)> onNumber;

    // A slider, plus and minus under `parent`.
    static SliderStepperScript* build(engine::Node* parent);
    // Sets the range for a list of `size` words, the value to all of them,
    // and raises the change once.
    void Setup(int size);
    void Step(int delta);
    int value() const;

    std::string typeName() const override { return "SliderStepperScript"; }

private:
    void changed(float value);
};
