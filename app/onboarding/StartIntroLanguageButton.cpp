/*
 * Draws a language button's two looks and decides when touches may change them. Configure must
 * come first: until it has set button and controller, CanRespond is false and pointer events do
 * nothing.
 */
#include "app/onboarding/StartIntroLanguageButton.h"

#include "app/onboarding/StartIntroScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void StartIntroLanguageButton::Configure(engine::ui::Button* targetButton, engine::ui::Image* targetFill,
                                         engine::ui::Label* targetLabel, StartIntroScript* targetController,
                                         const std::string& targetLanguageCode) {
    button = targetButton;
    fill = targetFill;
    label = targetLabel;
    controller = targetController;
    languageCode = targetLanguageCode;
    // This component draws the states; the button's own tint would fight it.
    if (button) button->targetGraphic = {};
    // Needs fill and label set above, and puts the normal colours in place before any touch.
    SetVisualState(false);
}

void StartIntroLanguageButton::SetVisualState(bool isPressed) {
    if (fill) fill->color = isPressed ? PressedFillColor : NormalFillColor;
    if (label) label->color = isPressed ? engine::Color::white() : NormalTextColor;
}

// Gets true for the chosen button and false for the others.
void StartIntroLanguageButton::LockSelection(bool isSelected) {
    // Also makes CanRespond false, so releasing the finger afterwards cannot wipe the chosen
    // button's pressed look.
    if (button) button->interactable = false;
    SetVisualState(isSelected);
}

bool StartIntroLanguageButton::CanRespond() const {
    // The controller's lock is asked too, which covers a button not yet locked itself.
    return button && button->interactable && controller && !controller->IsLanguageSelectionLocked();
}

void StartIntroLanguageButton::onPointerDown(engine::ui::PointerEvent&) {
    if (CanRespond()) SetVisualState(true);
}

void StartIntroLanguageButton::onPointerUp(engine::ui::PointerEvent&) {
    if (CanRespond()) SetVisualState(false);
}

void StartIntroLanguageButton::onPointerExit(engine::ui::PointerEvent&) {
    // A finger that slides off gets the normal look back without a release over the button.
    if (CanRespond()) SetVisualState(false);
}
