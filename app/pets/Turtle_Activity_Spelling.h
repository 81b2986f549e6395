#pragma once
#include <memory>
#include <optional>

#include "app/pets/SpellingWord.h"
#include "app/pets/TurtleInfoPanel.h"
#include "app/pets/TurtleWordGame.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Label;
}  // namespace engine::ui
class Check_Multiple_Script;
class SSSParentScript;
class SpellingQuestion;

// The spelling turtle's game: the day's studied word by its meaning, part of
// speech and sound, laid out as the spelling question of the challenges
// lays any word out (first letter and punctuation given, letter keys with
// distractors). A wrong spelling may be restarted without end; a right one
// leads to the reward gate. No learning data changes.
class Turtle_Activity_Spelling : public TurtleWordGame {
public:
    static constexpr const char* kKey = "spelling";
    static constexpr const char* kAsset = "Turtle_Activity_Spelling";
    static engine::Node* build(engine::Node* parent);

    engine::Node* ChineseGO = nullptr;  // the meaning group
    engine::ui::Label* chineseAndPartScript = nullptr;
    SSSParentScript* soundButton = nullptr;
    Check_Multiple_Script* check_Multiple_Script = nullptr;
    SpellingQuestion* question = nullptr;
    engine::ui::Button* RestartButton = nullptr;
    engine::ui::Label* NoQuestionText = nullptr;
    engine::Node* CorrectGO = nullptr;
    engine::ui::CanvasGroup* CorrectCG = nullptr;
    TurtleInfoPanel info;

    // Lays the day's word out again, with new distractors.
    void SetUpQuestion();
    void Restart();

    const std::optional<SpellingWord>& word() const { return word_; }
    std::string typeName() const override { return "Turtle_Activity_Spelling"; }

protected:
    void OnOpen() override;
    void HideResultViews() override;
    void OnGetReward() override;
    void OnCloseTap() override;

private:
    void buildLayout();
    void Checked(bool right);
    void CorrectDo();

    std::optional<SpellingWord> word_;
    // The star toggle's record.
    std::shared_ptr<Data_EnglishContent> record_;
};
