#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Data_EnglishContent.h"
#include "app/learning/CourseFlow.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Data_Plot;
class FieldProgressScript;
class FullWindowScript;
class QuestionSetScript;
class Turtle2D;
class WordLilstItemScript;
namespace engine::ui {
class Button;
class Image;
class Label;
class RecyclingList;
class Toggle;
}  // namespace engine::ui

// The course window: one persistent full page, made once and switched on for
// each session. It draws the session's steps (start screen, two cards taking
// turns, the word list, the result page) over CourseFlow. Its root is named
// "course"; a close hides it and pops no other window. (The review table
// keeps the name WindowCourseScript in app/core.)
class CourseWindow : public engine::Component {
public:
    static constexpr const char* kKey = "course";
    static inline engine::Handle<CourseWindow> me;
    // The window under `parent` (the hub's window layer), inactive.
    static CourseWindow* build(engine::Node* parent);
    // The window of the hub, made on first use; nullptr without a hub.
    static CourseWindow* ensure();

    // Opens on `plot` (the record the orchard holds) in learn mode 0..3.
    void Open(int learnType, Data_Plot& plot);
    // Closes without saving anything more and lets the plot markers take touches.
    void CloseWindow();
    // The quit dialog confirmed: nothing of the session is saved.
    void QuitWithoutSaving();
    // The no-listening dialog confirmed: listening questions turn into
    // questions without sound for the rest of the session.
    void NoListeningDo();
    bool IsEnding() const { return flow_.end() && flow_.end()->IsEnding(); }
    bool isShown() const;

    // The word detail hand-off: a row was tapped (true, with its word) or the
    // detail page closed (false: the rows are redrawn).
    void ForDetailWindow(bool isOpen, int32_t startId = -1);

    // Called by the cards.
    void MoveQuestionSetContainer();
    void SetProgress();
    void ShowOrHideNewWordSign(bool isShow);
    void ShowNoListeningButton(bool isShow);
    // Input block held by the window; released when it closes.
    void OpenOrCloseBlock(bool isOpen);
    // The turtle's reaction to an answer (with its sound), or a trigger.
    void TurtleReaction(bool right);
    void TurtleTrigger(const std::string& trigger);

    CourseFlow& flow() { return flow_; }
    QuestionSetScript* card(int index) const { return cards_[static_cast<size_t>(index)]; }
    QuestionSetScript* frontCard() const { return cards_[static_cast<size_t>(flow_.currentContainerIndex())]; }
    engine::ui::RecyclingList* wordList() const { return list_; }
    // The result page's four value texts as shown.
    std::vector<std::string> resultValues() const;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "CourseWindow"; }

private:
    void buildLayout();
    void onOpen();
    void startButton();
    void showCard(int index, bool slide);
    void ShowWordList();
    void Next();
    void End();
    void closeButton();
    void noListeningButton();
    void ProcessResultText();
    // The titles and values come in, and a success's turtle cheers.
    void RevealResult(bool success);
    void resetProgress();
    void drawMusicToggle();
    float screenWidth() const;
    void setX(engine::Node* n, float x);
    void slideX(engine::Node* n, float x, float seconds);

    CourseFlow flow_;
    Data_Plot* plot_ = nullptr;
    int learnType_ = 0;
    int plotStatusAtOpen_ = 0;
    bool blocked_ = false;
    FullWindowScript* full_ = nullptr;

    engine::ui::Label* HeaderTitleText = nullptr;
    engine::ui::Button* CloseButton_Full = nullptr;
    engine::ui::Button* NoListeningButton = nullptr;
    engine::ui::Button* MusicToggle = nullptr;
    engine::Node* StartScreenTrans = nullptr;
    engine::ui::Button* StartButton = nullptr;
    engine::Node* Questions = nullptr;
    engine::Node* Questions_Bg = nullptr;
    std::array<QuestionSetScript*, 2> cards_{};
    engine::Node* progress_ = nullptr;
    engine::ui::Image* porgressBar = nullptr;
    engine::ui::Label* progressText = nullptr;
    engine::Node* ProgressRound = nullptr;
    engine::Node* ProgressExplode = nullptr;
    engine::Node* turtle_ = nullptr;  // "Turtle": where the figure stands
    Turtle2D* turtleFigure_ = nullptr;
    engine::Node* NewWordSignGO = nullptr;
    engine::ui::Label* NewWordSignText = nullptr;
    engine::Node* BottomTrans = nullptr;
    engine::ui::Button* NextButton = nullptr;
    engine::ui::Button* EndButton = nullptr;
    engine::ui::Label* EndButtonText = nullptr;
    engine::Node* WordListTrans = nullptr;
    engine::ui::RecyclingList* list_ = nullptr;
    engine::ui::Toggle* EnglishToggle = nullptr;
    engine::ui::Toggle* ChineseToggle = nullptr;
    engine::Node* ResultTrans = nullptr;
    engine::Node* ResultTopGO = nullptr;
    engine::ui::Label* ResultTopText = nullptr;
    engine::Node* ResultBlueTopGO = nullptr;
    std::array<engine::ui::Label*, 4> Text_ResultTitles{};
    std::array<engine::ui::Label*, 4> Text_ResultValues{};
    FieldProgressScript* FPS = nullptr;

    // The word list's rows: a notice (id -1) or the session's own records.
    Data_EnglishContent notice_;
    std::vector<Data_EnglishContent*> rows_;
};
