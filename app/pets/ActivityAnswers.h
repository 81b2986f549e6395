#pragma once
#include <array>
#include <functional>
#include <string>

namespace engine {
class Component;
class Node;
namespace ui {
class Button;
class CanvasGroup;
class Label;
}  // namespace ui
}  // namespace engine

// The three answer buttons of the idiom and part-of-speech games: the right
// one is always "CorrectButton", the others "WrongButton1" and
// "WrongButton2"; a draw places them top to bottom. A tapped button shows
// its sign (tick or cross) with its label in white.
struct ActivityAnswers {
    std::array<engine::ui::Button*, 3> buttons{};
    std::array<engine::ui::Label*, 3> labels{};
    std::array<engine::ui::CanvasGroup*, 3> faders{};
    std::array<engine::Node*, 3> signs{};
    // The faders from top to bottom after the last Place.
    std::array<engine::ui::CanvasGroup*, 3> topToBottom{};

    static ActivityAnswers build(engine::Node* parent);

    // Labels in ink, signs hidden, buttons enabled.
    void Reset();
    // `order` (answer indexes top to bottom) at the heights `places`; hidden at alpha 0.
    void Place(const std::array<int, 3>& order, const std::array<float, 3>& places);
    // Placed by a draw of the three orders, at the games' heights (lower for a sentence).
    void PlaceDrawn(bool sentence);
    // Shows them and fades each in over 0.6 s, 0.25 s apart from the top;
    // `middleShown` when the middle one has faded in.
    void FadeIn(const engine::Component& owner, std::function<void()> middleShown);
    void SetEnabled(bool on);
    // Answer k was tapped.
    void Mark(int k);
};
