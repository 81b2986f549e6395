#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "app/core/Data_EnglishContent.h"
#include "app/pets/ActivityAnswers.h"
#include "app/pets/ActivityGameCalls.h"
#include "app/pets/IdiomQuestion.h"
#include "app/pets/TurtleInfoPanel.h"
#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
class Label;
}  // namespace engine::ui
class Data_Pet;
class SSSParentScript;
class WordLilstItemScript;

// The game of the idiom, slang and sentence turtles: the day's expression
// (with its sound) or the studied word's example sentence with the word
// blanked, and three answers. A right answer counts the word as learned and
// leads to the reward gate; a wrong one shows the word it belongs to and
// ends this opening (the same question comes back the same day).
class Turtle_Activity_Idiom : public engine::Component {
public:
    static constexpr float kFlashWait = 1;

    ActivityGameCalls calls;

    engine::Node* GAME = nullptr;  // the question and answers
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

    // The game under `parent` (the window's game area).
    static Turtle_Activity_Idiom* build(engine::Node* parent);

    // Sets up today's question of `pet` (0 idiom, 4 slang, 11 sentence).
    void Open(Data_Pet& pet);
    // Answer k: 0 the right one, 1 and 2 the wrong ones.
    void Answer(int k);
    // The close and the background: the result, the game and the info panel go.
    void HideForClose(bool animated);
    // The reward was taken: the info panel goes.
    void RewardTaken() { info.Drop(*this); }

    const std::optional<IdiomQuestion>& question() const { return question_; }
    bool answered() const { return answered_; }
    std::string typeName() const override { return "Turtle_Activity_Idiom"; }

private:
    friend struct ActivityLayout;
    void buildLayout();
    void showResultFor(int k);
    void showResult(const char* title);
    void openDetail();

    std::optional<IdiomQuestion> question_;
    // The word the result row shows, shared with the word detail it opens.
    std::shared_ptr<Data_EnglishContent> resultWord_;
    int petId_ = 0;
    bool answered_ = false;
};
