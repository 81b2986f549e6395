#pragma once
#include <array>
#include <string>

#include "app/onboarding/TurtleIntroButtons.h"
#include "app/onboarding/TurtleIntroSteps.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
}  // namespace engine::ui
class Turtle2D;

// The orchard tour ("turtleintro"): the guide turtle explains the orchard
// screen in thirteen steps while a spotlight, a hole in a dark cover, moves
// over what it talks about and the orchard's camera pans to it; some steps
// show a picture instead. Next and Prev move a step, skip leaves at once, and
// the last step's Done closes it. While it is open the orchard does not pan,
// the home bar hides and the music plays softer. Its timers and tweens are
// its own and go with it.
class TurtleIntroScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Window_TurtleIntro";
    // The tour opens for the first time: its last button starts the game
    // instead of returning to it. Cleared when the window starts.
    static bool& isFirst();

    engine::ui::CanvasGroup* CG = nullptr;
    engine::ui::CanvasGroup* ButtonContainerCG = nullptr;
    engine::ui::Button* NextButton = nullptr;
    engine::ui::CanvasGroup* NextButtonCG = nullptr;
    engine::Node* NextButton_GreyGO = nullptr;
    engine::ui::CanvasGroup* NextButton_GreyCG = nullptr;
    engine::ui::Button* PrevButton = nullptr;
    engine::ui::CanvasGroup* PrevButtonCG = nullptr;
    engine::ui::Button* DoneButton = nullptr;
    engine::ui::CanvasGroup* DoneButton_CG = nullptr;
    engine::ui::Label* Text_DoneButton = nullptr;
    engine::ui::Button* skipButton = nullptr;
    engine::ui::CanvasGroup* skipButtonCG = nullptr;
    engine::ui::RectTransform* blackHoleRectTrans = nullptr;
    // The dark cover round the hole: above, below, left and right of it.
    std::array<engine::ui::RectTransform*, 4> shade{};
    engine::ui::Label* theText = nullptr;
    engine::ui::CanvasGroup* theTextCG = nullptr;
    engine::ui::RectTransform* RectTrans_Text = nullptr;
    engine::ui::RectTransform* RectTrans_Turtle = nullptr;
    Turtle2D* turtleAmin = nullptr;
    engine::Node* triangleGO = nullptr;
    std::array<engine::ui::CanvasGroup*, TurtleIntroSteps::kPictures> ImageCGs{};
    engine::ui::Label* Step_Text = nullptr;
    engine::ui::CanvasGroup* Step_TextCG = nullptr;

    static engine::Node* build(engine::Node* parent);

    int currentPage() const { return buttons_.page(); }
    // The buttons' handlers (scripts tap them; a locked or hidden button does nothing).
    void Next();
    void Prev();
    void Done();
    void Skip();

    void onEnable() override;
    void start() override;
    void onDisable() override;
    void lateUpdate() override;
    std::string typeName() const override { return "TurtleIntroScript"; }

private:
    void SetText();
    void MoveStep(const TourStep& step);
    void Talk(const std::string& text);
    void ShowImage(int which, float t);
    void StepDone();
    void CloseSelf();
    void applyButtons();
    void fadeGreyCoverOut(float delay);
    void talkStep(const TourStep& step);
    double now() const;
    // Where the spotlight goes for `spot`, in the window's units from its
    // centre, and its size; false when the target is not on screen.
    bool resolveSpot(const TourStep& step, engine::Vec2& at, engine::Vec2& size) const;
    engine::Vec2 offScreen() const;

    TurtleIntroButtons buttons_;
    float panelHomeY_ = 0, turtleHomeY_ = 0;
    bool closing_ = false;
    uint64_t unlockTimer_ = 0, moveTimer_ = 0;
};
