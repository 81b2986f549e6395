#pragma once
#include <memory>
#include <optional>

#include "app/pets/ActivityGameCalls.h"
#include "app/pets/SpellingWord.h"
#include "app/pets/TurtleInfoPanel.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Label;
}  // namespace engine::ui
class Check_Multiple_Script;
class Data_Pet;
class SSSParentScript;
class SpellingQuestion;

// The spelling turtle's game: the day's studied word by its meaning, part of
// speech and sound, laid out as the spelling question of the challenges
// lays any word out (first letter and punctuation given, letter keys with
// distractors). A wrong spelling may be restarted without end; a right one
// leads to the reward gate. No learning data changes.
class Turtle_Activity_Spelling : public engine::Component {
public:
    ActivityGameCalls calls;

    engine::Node* GAME = nullptr;
    engine::Node* ChineseGO = nullptr;  // the meaning group
    engine::ui::Label* chineseAndPartScript = nullptr;
    SSSParentScript* soundButton = nullptr;
    Check_Multiple_Script* check_Multiple_Script = nullptr;
    SpellingQuestion* question = nullptr;
    engine::ui::Button* RestartButton = nullptr;
    engine::ui::CanvasGroup* RestartCG = nullptr;
    engine::ui::Label* NoQuestionText = nullptr;
    engine::Node* CorrectGO = nullptr;
    engine::ui::CanvasGroup* CorrectCG = nullptr;
    TurtleInfoPanel info;

    static Turtle_Activity_Spelling* build(engine::Node* parent);

    void Open(Data_Pet& pet);
    // Lays the day's word out again, with new distractors.
    void SetUpQuestion();
    void Restart();
    void HideForClose(bool animated);
    void RewardTaken() { info.Drop(*this); }

    bool won() const { return won_; }
    const std::optional<SpellingWord>& word() const { return word_; }
    std::string typeName() const override { return "Turtle_Activity_Spelling"; }

private:
    friend struct ActivityLayout;
    void buildLayout();
    void Checked(bool right);
    void CorrectDo();

    Data_Pet* pet_ = nullptr;
    std::optional<SpellingWord> word_;
    // The star toggle's record.
    std::shared_ptr<Data_EnglishContent> record_;
    bool won_ = false;
};
