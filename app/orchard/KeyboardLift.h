#pragma once
#include <optional>

// Keeps a typed field clear of an on-screen keyboard: the field's bottom
// edge stays a padding (in canvas units, scaled to pixels) above the
// keyboard's top. Screen pixels, y up from the screen's bottom.
class KeyboardLift {
public:
    static constexpr float KeyboardInputPadding = 24;

    // The window is lifted only while the learner confirms, a keyboard
    // covers part of the screen, the window is not closing and the field
    // takes typing; otherwise it rests where it was.
    static bool Applies(bool confirming, float keyboardHeight, bool closing, bool fieldUsable) {
        return confirming && keyboardHeight > 0 && !closing && fieldUsable;
    }
    // The screen y the field's bottom must be lifted to, or nothing when it
    // is clear of the keyboard already. A negative height is no keyboard.
    static std::optional<float> TargetY(float fieldBottomY, float keyboardHeight, float scaleFactor) {
        const float top = (keyboardHeight < 0 ? 0 : keyboardHeight) + scaleFactor * KeyboardInputPadding;
        if (fieldBottomY >= top) return std::nullopt;
        return top;
    }
};
