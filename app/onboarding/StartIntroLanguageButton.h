/*
 * Declares a button component that keeps its own colours and borrows the objects it paints.
 * Configure fills the fields, the pointer handlers repaint between press and release, and
 * LockSelection ends this by fixing one look.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
// Used only as pointers here, so these declarations spare the includes.
class Button;
class Image;
class Label;
}  // namespace engine::ui
class StartIntroScript;

// A language button of the road's first page: drawn pressed while held, and
// locked (the chosen one pressed) once a language was chosen.
class StartIntroLanguageButton : public engine::Component,
                                 public engine::ui::PointerDownHandler,
                                 public engine::ui::PointerUpHandler,
                                 public engine::ui::PointerExitHandler {
public:
    static constexpr engine::Color NormalTextColor{55 / 255.f, 55 / 255.f, 55 / 255.f, 1};
    static constexpr engine::Color NormalFillColor{1, 1, 1, 1};
    // Turquoise, about 0.29, 0.80 and 0.85; the label turns white on it.
    static constexpr engine::Color PressedFillColor{74 / 255.f, 205 / 255.f, 218 / 255.f, 1};

    // These four pointers are borrowed, not owned, and each is tested before use.
    engine::ui::Button* button = nullptr;
    engine::ui::Image* fill = nullptr;
    engine::ui::Label* label = nullptr;
    StartIntroScript* controller = nullptr;
    std::string languageCode;
    const std::string& LanguageCode() const { return languageCode; }

    void Configure(engine::ui::Button* targetButton, engine::ui::Image* targetFill, engine::ui::Label* targetLabel,
                   StartIntroScript* targetController, const std::string& targetLanguageCode);
    // Changes colours only; it neither checks nor alters whether the button can be pressed.
    void SetVisualState(bool isPressed);
    // Nothing in this class undoes the lock.
    void LockSelection(bool isSelected);
    // Asked by all three pointer handlers before they repaint.
    bool CanRespond() const;

    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;
    void onPointerExit(engine::ui::PointerEvent& e) override;
    std::string typeName() const override { return "StartIntroLanguageButton"; }
};
