#pragma once
#include "app/pets/FillBarRules.h"
#include "app/pets/FixedStep.h"
#include "app/pets/TapGamePanel.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui
class PetWalker;

// The fill-the-bar game: taps fill a bar that drains on its own; full, it
// offers its reward view. Nothing is credited or stored.
class Turtle_Activity_Touch : public engine::Component {
public:
    // The walker whose game this is; its activity ends when the game goes away.
    static inline PetWalker* petPathScript_ref = nullptr;

    engine::Node* turtle = nullptr;
    engine::ui::Image* fillImage = nullptr;
    engine::Node* fillBackground = nullptr;
    engine::ui::Label* text_explain = nullptr;
    engine::ui::Button* GetRewardButton = nullptr;
    engine::Node* rewardView = nullptr;
    engine::ui::Image* whiteCover = nullptr;
    TapGamePanel panel;
    FillBarRules rules;
    float time_transition = 0.35f;

    static Turtle_Activity_Touch* build(engine::Node* parent, int petId);
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void Step();
    void AddValue();
    void GetReward();
    std::string typeName() const override { return "Turtle_Activity_Touch"; }

private:
    void closeGame();
    FixedStep clock_;
};
