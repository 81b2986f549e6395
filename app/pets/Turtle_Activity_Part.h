#pragma once
#include <array>
#include <memory>
#include <optional>

#include "app/pets/ActivityAnswers.h"
#include "app/pets/ActivityGameCalls.h"
#include "app/pets/PartQuestion.h"
#include "app/words/WordsService.h"
#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
class Label;
}  // namespace engine::ui
class Data_Pet;
class WordLilstItemScript;

// The part-of-speech turtle's game: the question names a part of speech, and
// of three pairs of words the learner picks the one whose two words both have
// it. The day's six words are kept on the record; a win earns the daily
// reward only (no learning data changes). Each word row of the result opens
// the word detail page over the pair.
class Turtle_Activity_Part : public engine::Component {
public:
    static constexpr float time_showresultwait = 1;

    ActivityGameCalls calls;

    engine::Node* GAME = nullptr;
    engine::ui::CanvasGroup* Text_EnglishCG = nullptr;
    engine::ui::Label* Text_English = nullptr;
    engine::ui::Label* NoQuestionText = nullptr;
    ActivityAnswers answers;
    engine::Node* CorrectGO = nullptr;
    engine::Node* WrongGO = nullptr;
    std::array<WordLilstItemScript*, 2> correctRows{};
    std::array<WordLilstItemScript*, 2> wrongRows{};

    static Turtle_Activity_Part* build(engine::Node* parent);

    void Open(Data_Pet& pet);
    // Answer k: 0 the right pair, 1 and 2 the wrong ones.
    void Answer(int k);
    void HideForClose(bool animated);

    const std::optional<PartQuestion>& question() const { return question_; }
    bool answered() const { return answered_; }
    std::string typeName() const override { return "Turtle_Activity_Part"; }

private:
    friend struct ActivityLayout;
    void buildLayout();
    void fillRows(std::array<WordLilstItemScript*, 2>& rows, int k);

    std::optional<PartQuestion> question_;
    // The pair the rows show, shared with the word detail they open.
    std::shared_ptr<WordRefs> shown_ = std::make_shared<WordRefs>();
    bool answered_ = false;
};
