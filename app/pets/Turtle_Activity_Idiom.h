#pragma once
#include <memory>
#include <optional>

#include "app/core/Data_EnglishContent.h"
#include "app/pets/ActivityAnswers.h"
#include "app/pets/IdiomQuestion.h"
#include "app/pets/TurtleInfoPanel.h"
#include "app/pets/TurtleWordGame.h"

namespace engine::ui {
class CanvasGroup;
class Label;
}  // namespace engine::ui
class SSSParentScript;
class WordLilstItemScript;

// The game of the idiom, slang and sentence turtles: the day's expression
// (with its sound) or the studied word's example sentence with the word
// blanked, and three answers. A right answer counts the word as learned and
// leads to the reward gate; a wrong one shows the word it belongs to and
// ends this opening (the same question comes back the same day).
class Turtle_Activity_Idiom : public TurtleWordGame {
public:
    static constexpr const char* kKey = "idiom_slang";
    static constexpr const char* kAsset = "Turtle_Activity_Idiom_Slang";
    static constexpr float kFlashWait = 1;
    static engine::Node* build(engine::Node* parent);

    engine::ui::CanvasGroup* CG_Idiom_English = nullptr;
    engine::ui::Label* EnglishText = nullptr;  // idiom, slang
    SSSParentScript* soundButton = nullptr;
    engine::ui::Label* SentenceText = nullptr;  // sentence
    engine::ui::Label* NoQuestionText = nullptr;
    ActivityAnswers answers;
    engine::Node* ResultGO = nullptr;
    engine::ui::Label* ResultText = nullptr;
    WordLilstItemScript* resultRow = nullptr;
    engine::ui::Label* ResultSentence = nullptr;
    engine::ui::Label* ResultExample = nullptr;
    SSSParentScript* resultSentenceSound = nullptr;
    TurtleInfoPanel info;

    // Answer k: 0 the right one, 1 and 2 the wrong ones.
    void Answer(int k);

    const std::optional<IdiomQuestion>& question() const { return question_; }
    std::string typeName() const override { return "Turtle_Activity_Idiom"; }

protected:
    void OnOpen() override;
    void HideResultViews() override;
    void OnGetReward() override;
    void OnCloseTap() override;

private:
    void buildLayout();
    void showResultFor(int k);
    void showResult(const char* title);
    void openDetail();

    std::optional<IdiomQuestion> question_;
    // The word the result row shows, shared with the word detail it opens.
    std::shared_ptr<Data_EnglishContent> resultWord_;
};
