#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/learning/ChallengeQuizHost.h"
#include "app/learning/QuestionClock.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui
class Check_Multiple_Script;
class SSSParentScript;
class SpellingQuestion;

// The challenge panel's spelling quiz. Each word shows its short meaning and
// a part of speech over the spelling question. A challenge has three stars
// and 3 s a blank (at least 9 s): a wrong spelling or the end of the time
// costs a star, shows the right letters faintly and moves on; no star left
// ends the run. A practice has no time: a wrong spelling waits for the back
// button and a right one, the peek button shows the letters while held, and
// Next moves on after a right answer. It speaks to its panel only through
// the host.
class Challenge_TypeC : public engine::Component, public ChallengeQuiz {
public:
    static constexpr const char* kNumFormat = "{0}<size=70>/{1}</size>";

    SpellingQuestion* question = nullptr;
    engine::ui::Label* chineseAndPartScript = nullptr;  // meaning and part of speech
    SSSParentScript* soundButton = nullptr;
    Check_Multiple_Script* check_Multiple_Script = nullptr;
    engine::ui::Button* WatchButton = nullptr;  // peek, held
    engine::Node* ButtonParentGO = nullptr;     // the practice controls
    engine::ui::Button* NextButton = nullptr;
    engine::Node* ProgressStarParentGO = nullptr;
    std::vector<engine::Node*> StarsGO;
    engine::ui::Image* TimeBarTrans = nullptr;
    engine::ui::Label* QuestionNumText = nullptr;
    engine::ui::CanvasGroup* Covers = nullptr;
    engine::Node* QuestionArea = nullptr;  // what shakes on a wrong answer

    bool isChallenge = true;
    int starNum = 3;
    int totalNum = 0;
    int currentNum = 0;
    int current_id = -1;
    int timeVal = 0;  // tenths left
    bool isWrongFlag = false;

    // The quiz under `parent` (the panel's question screen), hidden until shown.
    static engine::Node* build(engine::Node* parent);

    void setHost(ChallengeQuizHost* host) override { host_ = host; }
    void InitData(bool isChallenge, bool isSentenceBlank) override;
    void SetUpQuestionSet() override;
    void PauseOrResumeDo(bool isPause) override;
    void QuitDo() override;

    // The peek button: pressed, the hint letters show; released, they go.
    void PeekDown();
    void PeekUp();
    void NextDo();
    std::string Num_text() const;
    // The time bar, 1 when the question starts and 0 when its time is up.
    float barValue() const;
    bool timerRunning() const;
    std::shared_ptr<Data_EnglishContent> currentWord() const { return word_; }

    std::string typeName() const override { return "Challenge_TypeC"; }

private:
    void ask();
    void SetUpTimer(int tenths);
    void PauseTimer(bool pause);
    void Tick();
    void Checked(bool right);
    void CorrectDo();
    void WrongDo();
    void ChangeAllButton(bool start_answer);
    void LoseStar();
    void SetProgress();
    void eyes();
    void idle();
    float speak();

    ChallengeQuizHost* host_ = nullptr;
    std::shared_ptr<Data_EnglishContent> word_;
    QuestionClock clock_;
    bool answering_ = false;  // a question waits for its answer
    bool ended_ = false;
    uint64_t playSoundTweener_ = 0;
};
