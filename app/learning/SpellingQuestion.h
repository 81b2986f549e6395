#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/learning/SpellingAnswer.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui
class Char_UpperQuestion;

// One spelling question on screen: the word as rows of letter cells (given
// letters shown, blanks to fill), the letter buttons, the back button, the
// faint hint letters and the blocker laid over the buttons after a check.
// It checks by itself when the last blank is filled and tells its owner; the
// owner decides what a right or wrong answer does (the challenge's quiz, the
// turtles' spelling game).
class SpellingQuestion : public engine::Component {
public:
    engine::Node* Trans_UpperWords = nullptr;  // the rows, one per word of a phrase
    engine::Node* PoolingTrans = nullptr;      // spare cells, hidden
    engine::Node* ButtonsTrans = nullptr;      // the letter buttons
    std::vector<engine::Node*> rows;
    std::deque<Char_UpperQuestion*> RecycleQueue;
    std::vector<Char_UpperQuestion*> Char_UpperQuestionList;  // the blanks, in order
    std::vector<engine::ui::Button*> Char_AnswerButton_GO;
    std::vector<engine::ui::Label*> Char_AnswerButton_Text;
    engine::ui::Button* BackButton = nullptr;
    engine::Node* GO_BackButtonTriangle = nullptr;  // the retry mark
    engine::ui::Image* BlockButtonImg = nullptr;

    // Right (true) or wrong, each time the answer is checked.
    std::function<void(bool right)> onChecked;
    // After the back button: `afterCheck` when it undid a checked answer.
    std::function<void(bool afterCheck)> onBack;

    // The question under `parent`, `width` units wide.
    static SpellingQuestion* build(engine::Node* parent, float width);

    // Lays out `word` with its spelling mask; the distractors come from
    // `table` in the order given (the caller shuffles it).
    void SetUp(const std::string& word, const std::string& mask, const std::u32string& table);
    // Letter button j; ignored while the blocker is over the buttons.
    void SpellCharButtonDo(int j);
    // The back button: the last typed letter comes out again.
    void BackDo();
    // Compares what was typed (the owner calls it too when time runs out):
    // the wrong blanks get the wrong look, then onChecked.
    void CheckAnswer();
    void ShowOrHideHint(bool isShow);
    // Lays the blocker over the letter buttons (with the retry mark when
    // `retry`), or takes it away.
    void OpenOrCloseBlockButton(bool is_open, bool retry);
    void ShowBackButton(bool on);

    int blanks() const { return answer_.blanks(); }
    int buttonCount() const { return int(answer_.buttons().size()); }
    bool blocked() const;
    const SpellingAnswer& answer() const { return answer_; }
    // The cells of the word, row by row, as shown ('_' for an empty blank).
    std::vector<std::string> shownRows() const;
    std::string typeName() const override { return "SpellingQuestion"; }

private:
    Char_UpperQuestion* takeCell(engine::Node* row);
    void ensureButtons(int count);
    void ensureRows(int count);

    SpellingAnswer answer_;
    float width_ = 1000;
};
