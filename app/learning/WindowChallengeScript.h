#pragma once
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/Data_EnglishContent.h"
#include "app/core/OrderedDict.h"
#include "app/learning/ChallengeQuizHost.h"
#include "app/learning/ChallengeResult.h"
#include "engine/core/Component.h"

class Challenge_TypeA;
class SliderStepperScript;
class Turtle2D;
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RecyclingList;
class SnapPager;
class Toggle;
}  // namespace engine::ui

// The challenge panel ("challenge"), opened by the word book over the words
// of its current tab: the start screen (how many, which kind, challenge or
// practice), a 3-2-1 countdown, the quiz of the kind, and a result screen
// with the answered words. A run stores nothing; only the music switch is
// saved ("challengeMusic").
class WindowChallengeScript : public engine::Component, public ChallengeQuizHost {
public:
    static constexpr const char* kAsset = "Right_Challenge";
    // The word detail's origins: a result row, an option of the three-option quiz.
    static constexpr int kFromResult = 2;
    static constexpr int kFromTypeA = 4;
    static inline WindowChallengeScript* me = nullptr;

    static engine::Node* build(engine::Node* parent);

    int challengeType = 0;  // the type pager's page: 0 meaning, 1 spelling, 2 sentence blank
    bool isChallenge = true;
    bool isTypeA() const { return challengeType == 0 || challengeType == 2; }
    bool isTypeC() const { return challengeType == 1; }
    bool isSentenceBlank() const { return challengeType == 2; }

    std::deque<int> questionKeyList;
    std::map<int, std::shared_ptr<Data_EnglishContent>> questionAnswerDict;
    std::map<int, std::array<int, 2>> questionErrorKeyMapping;
    std::map<int, std::array<std::string, 2>> questionErrorTextMapping;
    ChallengeResult::Words questionPassedList;

    void ChangeNumber(int number);
    void ResetComponent();
    void SelectQuestion();
    // The start button: draws the run, counts down and starts the quiz.
    void StartRun();
    // The quit dialog's forwards to the quiz on screen.
    void PauseOrResumeChallenge(bool isPause);
    void QuitChallenge();
    // The report dialog's confirm, for the question on screen.
    void ReportQuestion();
    void ForDetailWindow(bool isOpen, int32_t startId = -1);
    void ForDetailWindowTypeAClose();
    // The result's close button: back to the start screen.
    void CloseResult();
    int number() const { return number_; }
    int listSize() const;

    // ChallengeQuizHost
    std::deque<int>& questionKey() override { return questionKeyList; }
    std::shared_ptr<Data_EnglishContent> record(int id) override;
    std::array<int, 2> errorIds(int id) const override;
    std::array<std::string, 2> errorTexts(int id) const override;
    void AddToQuestionPassedList(int id) override;
    void ShowResult(bool isChallenge, bool isStop, int starNum) override;
    Turtle2D* mascot() override { return turtle_; }
    void openWordDetail(int id) override;

    Challenge_TypeA* typeA() const { return typeA_; }
    ChallengeQuiz* spelling() const { return typeC_; }
    ChallengeQuiz* activeQuiz() const;
    SliderStepperScript* slider() const { return slider_; }

    void awake() override;
    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "WindowChallengeScript"; }

private:
    void buildLayout();
    void buildStartScreen(engine::Node* root);
    void buildResultScreen(engine::Node* root);
    void OpenChallengeGO();
    void countDown(int step);
    void showCount(const std::string& text, bool last);
    void pageChanged(int page);
    void musicToggled(bool on);
    void drawMusic();
    void closeButton();
    void quitButton();
    void closingAnimation(bool isChallengeRun, bool isStop, bool won);
    // The record of any word: the word book's, else one loaded from the content database.
    std::shared_ptr<Data_EnglishContent> lookup(int id);
    void prefetch(const std::vector<int>& ids);
    float screenWidth() const;
    void slide(engine::Node* n, float x);
    void block(bool on);

    int number_ = 0;
    bool blocked_ = false;
    bool running_ = false;
    std::map<int, std::shared_ptr<Data_EnglishContent>> loaded_;  // words outside the word book, kept while the panel lives
    OrderedDict<int, Data_SentenceBlank> blanks_;  // the SentenceBlank table by word id, loaded on the first sentence-blank run
    std::set<int> missing_;  // ids the content database has no row for

    engine::Node* StartScreenTrans = nullptr;
    engine::Node* QuestionsTrans = nullptr;
    engine::Node* ResultTrans = nullptr;
    engine::Node* BottomTrans = nullptr;
    engine::Node* TurtleParentRectTrans = nullptr;
    Turtle2D* turtle_ = nullptr;
    engine::ui::Label* CountDownText = nullptr;
    engine::ui::CanvasGroup* CG_CountDownParentText = nullptr;
    engine::ui::CanvasGroup* StartScreenTextCG = nullptr;
    engine::ui::Label* ChallengeNumText = nullptr;
    engine::Node* SliderParent = nullptr;
    SliderStepperScript* slider_ = nullptr;
    engine::ui::SnapPager* pager_ = nullptr;
    engine::ui::Button* Button_PrevQuestionType = nullptr;
    engine::ui::Button* Button_NextQuestionType = nullptr;
    engine::ui::Toggle* Toggle_Challenge = nullptr;
    engine::ui::Label* ModeText = nullptr;
    engine::Node* NextButtonGO = nullptr;
    engine::ui::Button* NextButton = nullptr;
    engine::Node* NextButtonGrey = nullptr;
    engine::ui::Button* MusicToggle = nullptr;
    engine::ui::Button* CloseButtonGO_top = nullptr;
    engine::ui::Button* CloseButton_X = nullptr;
    engine::ui::Button* CloseButtonGO = nullptr;
    engine::ui::Label* ResultTitleText = nullptr;
    engine::ui::Label* ResultScoreText = nullptr;
    std::array<engine::Node*, 3> StarsGO{};
    engine::Node* StarsParentGO = nullptr;
    engine::Node* RectTrans_ResultTextAndStars = nullptr;
    engine::Node* Trans_ResultTextAndStarsInside = nullptr;
    engine::ui::RecyclingList* list_ = nullptr;
    engine::ui::Image* Img_WordListCover = nullptr;
    engine::Node* NoAnswerGO = nullptr;
    engine::ui::CanvasGroup* NoAnswerCG = nullptr;
    Challenge_TypeA* typeA_ = nullptr;
    ChallengeQuiz* typeC_ = nullptr;
    engine::Node* typeCNode_ = nullptr;
};
