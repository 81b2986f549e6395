#include "app/ui/InputFieldCaretModifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace ui = engine::ui;

bool InputFieldCaretModifier::approximately(float a, float b) {
    // Equal values first: where denormals read as zero (a sound library
    // loaded into the program may switch that on) the tolerance below is 0.
    if (a == b) return true;
    return std::fabs(a - b) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

void InputFieldCaretModifier::awake() {
    if (!inputField) inputField = getComponent<ui::InputField>();
}

void InputFieldCaretModifier::lateUpdate() {
    ui::InputField* field = inputField.get();
    if (!field) return;
    engine::Node* caretNode = field->textLabel ? field->textLabel->node()->find("Caret") : nullptr;
    ui::RectTransform* caret = caretNode ? ui::RectTransform::of(caretNode) : nullptr;
    if (!caret || !field->isFocused()) {
        hasLastPos = false;
        return;
    }
    // The field places the caret by its own pivot; measure where it puts the
    // caret's top, the edge this component hangs the caret from.
    const float y = caret->anchoredPosition.y + caret->sizeDelta.y * (1 - caret->pivot.y);
    if (!hasLastPos) {
        lastBaseY = y;
        lastAdjustedY = y + caretYOffset;
        hasLastPos = true;
    } else if (!approximately(y, lastAdjustedY)) {
        lastBaseY = y;
        lastAdjustedY = y + caretYOffset;
    }
    ApplyCaret(caret, lastAdjustedY);
}

void InputFieldCaretModifier::ApplyCaret(ui::RectTransform* caret, float targetY) const {
    if (!caret) return;
    if (!approximately(caret->sizeDelta.y, caretHeight)) caret->sizeDelta.y = caretHeight;
    if (!approximately(caret->pivot.y, 1)) caret->pivot = {0.5f, 1};
    if (!approximately(caret->anchoredPosition.y, targetY)) caret->anchoredPosition.y = targetY;
}
