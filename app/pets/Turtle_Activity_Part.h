#pragma once
#include <array>
#include <memory>
#include <optional>

#include "app/pets/ActivityAnswers.h"
#include "app/pets/PartQuestion.h"
#include "app/pets/TurtleWordGame.h"
#include "app/words/WordsService.h"

namespace engine::ui {
class CanvasGroup;
class Label;
}  // namespace engine::ui
class WordLilstItemScript;

// The part-of-speech turtle's game: the question names a part of speech, and
// of three pairs of words the learner picks the one whose two words both have
// it. The day's six words are kept on the record; a win earns the daily
// reward only (no learning data changes). Each word row of the result opens
// the word detail page over the pair.
class Turtle_Activity_Part : public TurtleWordGame {
public:
    static constexpr const char* kKey = "part";
    static constexpr const char* kAsset = "Turtle_Activity_Part";
    static constexpr float time_showresultwait = 1;
    static engine::Node* build(engine::Node* parent);

    engine::ui::CanvasGroup* Text_EnglishCG = nullptr;
    engine::ui::Label* Text_English = nullptr;
    engine::ui::Label* NoQuestionText = nullptr;
    ActivityAnswers answers;
    engine::Node* CorrectGO = nullptr;
    engine::Node* WrongGO = nullptr;
    std::array<WordLilstItemScript*, 2> correctRows{};
    std::array<WordLilstItemScript*, 2> wrongRows{};

    // Answer k: 0 the right pair, 1 and 2 the wrong ones.
    void Answer(int k);

    const std::optional<PartQuestion>& question() const { return question_; }
    std::string typeName() const override { return "Turtle_Activity_Part"; }

protected:
    void OnOpen() override;
    void OnCloseTap() override;

private:
    void buildLayout();
    void fillRows(std::array<WordLilstItemScript*, 2>& rows, int k);

    std::optional<PartQuestion> question_;
    // The pair the rows show, shared with the word detail they open.
    std::shared_ptr<WordRefs> shown_ = std::make_shared<WordRefs>();
};
