#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class InputField;
class RectTransform;
}  // namespace engine::ui

// Keeps an input field's caret at a fixed height, `caretYOffset` below where
// the field puts its top, also as the field moves it while the learner types.
class InputFieldCaretModifier : public engine::Component {
public:
    engine::Handle<engine::ui::InputField> inputField;
    float caretHeight = 40;
    float caretYOffset = -5;
    bool hasLastPos = false;
    float lastBaseY = 0;
    float lastAdjustedY = 0;

    void awake() override;
    void onDisable() override { hasLastPos = false; }
    void lateUpdate() override;
    // After the field's own caret placement.
    int executionOrder() const override { return 100; }
    void ApplyCaret(engine::ui::RectTransform* caret, float targetY) const;
    // Equal within a few ulps of the larger magnitude.
    static bool approximately(float a, float b);
    std::string typeName() const override { return "InputFieldCaretModifier"; }
};
