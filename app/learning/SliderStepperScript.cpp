/*
 * Pairs a whole-number slider with a minus and a plus button. A press goes through Step to the
 * slider, whose change event runs changed(), which hides the button that has no step left and
 * passes the number to onNumber. Setup gives the range for a list and reports the starting number
 * itself.
 */
#include "app/learning/SliderStepperScript.h"

#include <cmath>

#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;
using engine::Color;

namespace {
ui::Button* stepButton(engine::Node* parent, const char* name, const char* sprite, float x) {
    ui::Button* b = ui::UiFactory::button(parent, name, "", {120, 120}, Color::white());
    b->node()->getComponent<ui::Image>()->setSprite(sprite);
    // The sprite is the button's whole face, so the factory's text child goes.
    if (engine::Node* t = b->node()->find("Text")) engine::Node::destroyImmediate(t);
    ui::RectTransform::of(b->node())->anchoredPosition = {x, 0};
    return b;
}
}  // namespace

SliderStepperScript* SliderStepperScript::build(engine::Node* parent) {
    engine::Node* n = ui::UiFactory::node(parent, "SliderStepper");
    ui::RectTransform::of(n)->sizeDelta = {1000, 140};
    auto* s = n->addComponent<SliderStepperScript>();
    s->stepperSlider = ui::UiFactory::slider(n, "stepperSlider", {680, 60});
    s->stepperSlider->wholeNumbers = true;
    s->MinusButton = stepButton(n, "MinusButton", "challenge/Minus", -430);
    s->AddButton = stepButton(n, "AddButton", "challenge/Plus", 430);
    // The callbacks hold a handle and test it, so an event after this component is gone does
    // nothing.
    engine::Handle<SliderStepperScript> self(s);
    s->stepperSlider->onValueChanged.add([self](float v) {
        if (self) self->changed(v);
    });
    s->AddButton->onClick.add([self] {
        if (self) self->Step(1);
    });
    s->MinusButton->onClick.add([self] {
        if (self) self->Step(-1);
    });
    return s;
}

void SliderStepperScript::Setup(int size) {
    stepperSlider->minValue = float(kMinimum);
    // The maximum never drops below the minimum: a size of 6 gives the range 10 to 10.
    stepperSlider->maxValue = float(size > kMinimum ? size : kMinimum);
    // Set silently and then reported by hand, so onNumber gets one call even when the value is the
    // same as before.
    stepperSlider->setValueWithoutNotify(float(size));
    changed(stepperSlider->value());
}

void SliderStepperScript::Step(int delta) {
    SoundService::get().playClick();
    stepperSlider->setValue(stepperSlider->value() + float(delta));
}

int SliderStepperScript::value() const { return int(std::trunc(stepperSlider->value())); }

void SliderStepperScript::changed(float v) {
    // With a range of 10 to 25, plus hides at 25 (25 > 24) and minus at 10 (10 < 11).
    AddButton->node()->setActive(!(v > stepperSlider->maxValue - 1));
    MinusButton->node()->setActive(!(v < stepperSlider->minValue + 1));
    if (onNumber) onNumber(int(std::trunc(v)));
}
