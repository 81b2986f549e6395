#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

// One letter cell of a spelling question: the given or typed letter, a faint
// hint letter behind it, the underline of a blank and the pointing hand over
// the blank to fill next.
class Char_UpperQuestion : public engine::Component {
public:
    static constexpr engine::Vec2 kSize{60, 96};

    engine::ui::Label* CharText = nullptr;
    engine::ui::Label* HintText = nullptr;
    engine::ui::Image* lineImage = nullptr;
    engine::Node* HandGO = nullptr;
    engine::Color NormalColor{0.17f, 0.20f, 0.18f};
    engine::Color AnsweredColor{0.18f, 0.44f, 0.69f};
    engine::Color WaitingColor{0.0f, 0.75f, 0.86f};
    engine::Color WrongColor{0.95f, 0.18f, 0.31f};

    // A cell under `parent`, built from code as the editor's template would be.
    static Char_UpperQuestion* build(engine::Node* parent);

    // The letter shown and the hint hidden.
    void Initialize(const std::string& letter);
    // A given character.
    void SetNormalText(const std::string& letter);
    // The next blank to fill.
    void SetWaitingText();
    // A later blank.
    void SetUnAnsweredText();
    // A typed letter.
    void SetAnsweredText(const std::string& letter);
    void SetAnswered_UnAnsweredTextColor();
    void SetWrongText();
    void SetCharText(const std::string& letter);
    // The hint letter, in the normal colour at a quarter of its strength.
    void SetHintText(const std::string& letter);
    // The hint letter in place of the letter, or the reverse.
    void ShowOrHideHint(bool isShow);

    std::string letter() const;
    bool hintShown() const;
    std::string typeName() const override { return "Char_UpperQuestion"; }

private:
    void look(engine::Color text, bool line, engine::Color lineColor, bool hand);
};
