#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
namespace ui {
class CanvasGroup;
class Label;
}  // namespace ui
}  // namespace engine

// The pieces the word games' panels share: text in the games' ink, a white
// card, and the line that says there is no question today.
struct ActivityLayout {
    // The question card rises from `kQuestionFrom` to `kQuestionTo`, under
    // the turtle at the window's top.
    static constexpr float kQuestionFrom = -100;
    static constexpr float kQuestionTo = 180;
    // The word detail a game's word row opens comes from no list window.
    static constexpr int kDetailOrigin = -1;
    // The answers' heights top to bottom: the question's places, below the
    // question card.
    static std::array<float, 3> AnswerPlaces(bool sentence);

    static engine::ui::Label* Text(engine::Node* parent, const std::string& name, float size, engine::Vec2 pos,
                                   engine::Vec2 box);
    static engine::Node* Card(engine::Node* parent, const std::string& name, engine::Vec2 size);
    static engine::ui::Label* NoQuestion(engine::Node* parent);
    // The question's card of `size`, centred `y` above the middle, with its fader.
    static engine::ui::CanvasGroup* QuestionCard(engine::Node* parent, const std::string& name, engine::Vec2 size,
                                                 float y);
};
