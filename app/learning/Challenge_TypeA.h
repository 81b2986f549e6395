#pragma once
#include <array>
#include <string>

#include "app/learning/ChallengeQuizHost.h"
#include "app/learning/QuestionClock.h"
#include "engine/core/Component.h"

class ButtonScript;
class Check_Multiple_Script;
class SSSParentScript;
namespace engine::ui {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace engine::ui

// The three-option quiz of a challenge: the meaning of a shown and spoken
// word, or the missing words of an example sentence. In a challenge every
// question runs against a time bar and a wrong answer or a time-out costs one
// of three stars; in a practice there is no clock, a not-sure button, the
// right option after every answer, Next, the word detail of each option and a
// report of a sentence blank that seems to have two right answers.
class Challenge_TypeA : public engine::Component, public ChallengeQuiz {
public:
    static constexpr int kMeaningTenths = 50;
    // A sentence of `words` words: max(15, 3 per word) seconds, in tenths.
    static int BlankTenths(int words);
    // The progress text: "3<size=70>/10</size>".
    static std::string NumText(int current, int total);

    static Challenge_TypeA* build(engine::Node* parent);

    // ChallengeQuiz
    void setHost(ChallengeQuizHost* host) override { host_ = host; }
    void InitData(bool isChallenge, bool isSentenceBlank) override;
    void SetUpQuestionSet() override;
    void PauseOrResumeDo(bool isPause) override;
    void QuitDo() override;
    void ForDetailWindow() override;

    // Sends the report of the question on screen (the confirm dialog's yes).
    void SureToReport();

    // Read by tests and the panel.
    bool isChallenge = true;
    bool isSentenceBlank = false;
    int starNum = 3;
    int totalNum = 0;
    int currentNum = 0;
    int current_id = -1;
    int timeVal = 0;
    bool is_show_correct_sign = false;
    bool isWrongFlag = false;
    std::string selected_option;
    std::array<float, 3> buttonsY{212.5f, -37.5f, -287.5f};
    bool timerPaused() const { return paused_; }
    float timeBarScale() const;

    engine::Node* GO_Question_Translate = nullptr;
    engine::Node* GO_Question_Blank = nullptr;
    engine::ui::Label* EnglishText = nullptr;
    engine::ui::Label* BlankText = nullptr;
    engine::ui::Label* QuestionNumText = nullptr;
    engine::ui::RectTransform* RectTrans_Question = nullptr;
    Check_Multiple_Script* check_Multiple_Script = nullptr;
    SSSParentScript* soundButton = nullptr;
    std::array<engine::ui::Button*, 3> buttons{};  // right, wrong 1, wrong 2
    std::array<engine::ui::Label*, 3> buttonTexts{};
    std::array<engine::Node*, 3> signs{};
    std::array<engine::ui::Button*, 3> infoButtons{};
    engine::Node* ButtonParentPractiseGO = nullptr;
    engine::ui::Button* NotSureButton = nullptr;
    engine::ui::Button* NextButton = nullptr;
    engine::ui::Button* ReportButtonGO = nullptr;
    engine::Node* ReportDoneGO = nullptr;
    engine::Node* ReportFailGO = nullptr;
    engine::Node* ProgressStarParentGO = nullptr;
    std::array<engine::Node*, 3> StarsGO{};
    engine::Node* TimeBarTrans = nullptr;
    engine::ui::Image* Covers = nullptr;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "Challenge_TypeA"; }

private:
    void buildLayout();
    void ChangeAllButton(bool right, bool wrong1, bool wrong2);
    void showQuestion();
    void CorrectDo();
    void WrongDo(int button);
    void NotSureDo();
    void Next();
    void TimeOut();
    void LoseStar();
    void SetUpTimer(int tenths);
    void tick();
    void pauseTimer(bool pause);
    // After the answer of a challenge: the word spoken 0.5 s later, then
    // `then` once it has been said.
    void speakThen(std::function<void()> then);
    float speak();
    void block(bool on);
    void answered(bool wrong);
    void openDetail(int option);
    void setProgress();

    ChallengeQuizHost* host_ = nullptr;
    std::shared_ptr<Data_EnglishContent> word_;
    std::array<int, 2> errorIds_{};
    std::array<std::string, 3> optionTexts_;
    SSSParentScript* blankSound_ = nullptr;
    QuestionClock clock_;
    bool paused_ = true;
    bool blocked_ = false;
    bool reportSent_ = false;
    int answeredBefore_ = 0;  // answers before the question on screen
    uint64_t pending_ = 0;
};
