#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "app/core/RunState.h"

class Check_Multiple_Script;
class CourseSession;
class QuestionCard;
class SSSParentScript;
class CourseWindow;
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// One question card of the course window, drawn from its QuestionCard rules:
// a learn card closed by Next, or three options (rows top to bottom named
// "Option_0".."Option_2") with "Unsure_Button", and "Next_Button" after a
// miss. Answers give feedback (signs, a shake, sounds, the turtle) and then
// ask the window for the next card.
class QuestionSetScript : public engine::Component {
public:
    static QuestionSetScript* build(engine::Node* parent, const std::string& name, CourseWindow* window,
                                    int index);

    // Draws the question the rules were just given.
    void SetData(QuestionCard& rules, CourseSession& session);
    // The card is in view: input comes back and the question's audio plays.
    void PlaySound();
    // Stops the listening card's chain of recordings.
    void StopAutoPlay();

    // The three answers and Next, as the buttons call them.
    void OptionTap(int row);
    void NotSureDo();
    void NextTap();
    // The learn card's information block: full (true) or short. Every card
    // of the run shows it the way the learner last chose.
    void ShowOrHideTypeAInfo();
    static bool& isOpenInfo() { return runState<InfoChoice>().isOpenInfo; }

    // Text shown on an option row, and the row's tap target (tests, scripts).
    engine::ui::Button* option(int row) const { return options_[static_cast<size_t>(row)]; }
    engine::ui::Label* optionText(int row) const { return optionTexts_[static_cast<size_t>(row)]; }
    engine::ui::Label* prompt() const;
    const QuestionCard* rules() const { return rules_; }
    float wave_time = 0.06f;

    void onDisable() override;
    std::string typeName() const override { return "QuestionSetScript"; }

private:
    struct InfoChoice : engine::Service {
        bool isOpenInfo = false;
    };
    void buildLayout();
    void layoutOptions();
    void showCorrect();
    void shake(int row);
    float optionX() const;
    void reveal(bool withWords);
    void moveOn(float delay);
    void turtleIdle();
    void switchInfo(bool open);
    float playWord(SSSParentScript* s);
    void playF(int step);

    CourseWindow* window_ = nullptr;
    int index_ = 0;
    QuestionCard* rules_ = nullptr;
    CourseSession* session_ = nullptr;

    engine::Node* groupA_ = nullptr;
    engine::Node* groupBC_ = nullptr;
    engine::Node* groupE_ = nullptr;
    engine::Node* groupF_ = nullptr;
    std::array<engine::ui::Button*, 3> options_{};
    std::array<engine::ui::Label*, 3> optionTexts_{};
    std::array<engine::ui::Image*, 3> signs_{};
    engine::ui::Button* notSure_ = nullptr;
    engine::ui::Button* next_ = nullptr;
    Check_Multiple_Script* star_ = nullptr;

    // Learn card.
    engine::ui::Label* aEnglish_ = nullptr;
    engine::ui::Label* aPhonetic_ = nullptr;
    std::vector<engine::ui::Label*> aMeanings_;
    engine::ui::Label* aVerbStatus_ = nullptr;
    engine::ui::Label* aStandsFor_ = nullptr;
    engine::Node* aSample_ = nullptr;
    engine::ui::Label* aSentence_ = nullptr;
    engine::ui::Label* aExample_ = nullptr;
    SSSParentScript* aSound_ = nullptr;
    SSSParentScript* aSentenceSound_ = nullptr;
    engine::ui::Button* aOpenInfo_ = nullptr;
    engine::ui::Button* aCloseInfo_ = nullptr;
    // Word and meaning questions.
    engine::ui::Label* bcText_ = nullptr;
    SSSParentScript* bcSound_ = nullptr;
    engine::ui::Label* eText_ = nullptr;
    SSSParentScript* eSound_ = nullptr;
    engine::ui::Label* fChinese_ = nullptr;
    engine::ui::Label* fEnglish_ = nullptr;
    std::array<SSSParentScript*, 3> fSounds_{};

    engine::Tween TypeF_SoundButtonTweener;
    bool autoPlaying_ = false;
};
