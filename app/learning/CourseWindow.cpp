/*
 * Builds the course screen in code and plays one session on it: an optional start screen,
 * questions on two cards that take turns, the word list, then the result page. The stage of the
 * session lives in flow_; handlers test its state, let it move on, and then animate the window to
 * match what it reports. Open() must run before the rest, because it stores the plot and mode and
 * opens the flow whose session the pages read. Pages wait off screen one window width to the side
 * and slide through x = 0. While they move, OpenOrCloseBlock() holds the hub's input, and the end
 * of a page's slide lets it go.
 */
#include "app/learning/CourseWindow.h"

#include <algorithm>

#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/learning/CoursePlan.h"
#include "app/sound/SoundService.h"
#include "app/learning/QuestionSetScript.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/orchard/FieldProgressScript.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundButton.h"
#include "app/learning/ResultParticles.h"
#include "app/ui/effects/ConfettiScript.h"
#include "app/ui/effects/progress_explode_script.h"
#include "app/ui/FullWindowScript.h"
#include "app/ui/HubService.h"
#include "app/ui/Turtle2D.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;
using engine::TweenManager;
using L = engine::Localization;

namespace {
const Color kInk(0.25f, 0.2f, 0.14f);
const Color kPaper(0.97f, 0.95f, 0.88f);
// Progress bar colours: seed, water, review.
const std::array<Color, 3> kProgressColors{Color(0.55f, 0.42f, 0.25f), Color(0.33f, 0.62f, 0.9f),
                                           Color(0.3f, 0.7f, 0.62f)};
// Index 0 is for a good score, 1 for the rest; ProcessResultText() picks one.
const std::array<Color, 2> kScoreColors{Color(0.3f, 0.62f, 0.3f), Color(0.9f, 0.38f, 0.3f)};
constexpr float kHeaderH = 220;
constexpr float kProgressTop = 250;
constexpr float kStageTop = 300;  // the turtle's band below the bar
constexpr float kContentTop = 640;
constexpr float kBottomH = 260;
constexpr float kBarWidth = 820;
// Low enough to hide the whole bottom bar: it is 260 high with its pivot at the bottom, so at -350
// its top edge lies 90 below the window's edge.
constexpr float kBottomDown = -350;
// Measured from the top of the stage band, which puts the turtle's position 300 + 175 = 475 below
// the window's top. onOpen() and ProcessResultText() both return it here after it has been moved.
constexpr float kTurtleY = -175;

// Makes a child as wide as its parent, inset by `top` and `bottom`. Note the order: stretch()
// takes the bottom inset second and the top inset last.
Node* band(Node* parent, const std::string& name, float top, float bottom) {
    Node* n = ui::UiFactory::node(parent, name);
    ui::RectTransform::of(n)->stretch(0, bottom, 0, top);
    return n;
}

ui::Label* centred(Node* parent, const std::string& name, const std::string& text, float size, Color color,
                   engine::Vec2 pos, engine::Vec2 box) {
    return ui::UiFactory::centredLabel(parent, name, text, size, color, pos, box);
}

// Places an icon from a top corner of the header, so `x` must be negative for a right-hand anchor.
// Its y is -220 / 2 - 10 = -120, the same height as the title.
ui::Button* headerIcon(Node* parent, const std::string& name, const std::string& sprite, float x, engine::Vec2 anchor) {
    ui::Button* b = ui::UiFactory::iconButton(parent, name, sprite, {130, 130});
    auto* rt = ui::RectTransform::of(b->node());
    rt->setAnchors(anchor, anchor);
    rt->anchoredPosition = {x, -kHeaderH / 2 - 10};
    return b;
}
}  // namespace

// The window comes back hidden, with its widgets made but no session; Open() fills and shows it.
CourseWindow* CourseWindow::build(Node* parent) {
    Node* root = ui::UiFactory::node(parent, kKey);
    ui::RectTransform::of(root)->stretch();
    ui::Image* bg = root->addComponent<ui::Image>();
    bg->color = kPaper;
    auto* w = root->addComponent<CourseWindow>();
    w->buildLayout();
    root->setActive(false);
    // Added once the window is inactive, so its opening (the slide and its
    // sound) runs once per session, the first one included.
    w->full_ = root->addComponent<FullWindowScript>();
    return w;
}

// Hands out the living window or builds one in the hub's window layer. The result is null when
// there is no such layer, so a caller has to test it.
CourseWindow* CourseWindow::ensure() {
    if (CourseWindow* w = me.get()) return w;
    engine::Node* layer = HubService::get().windowLayer();
    if (!layer) {
        engine::Log::tagged(engine::LogLevel::Warning, "Course", "no window hub: the course window cannot open");
        return nullptr;
    }
    return build(layer);
}

void CourseWindow::awake() { me = this; }

void CourseWindow::onDestroy() {
    // Cleared only if it still names this window, so the end of an older one does not make
    // ensure() lose a newer one.
    if (me.get() == this) me = nullptr;
}

void CourseWindow::buildLayout() {
    Node* root = node();
    engine::Handle<CourseWindow> self(this);
    // Wraps a member function as a click handler. The handle is tested at the time of the click,
    // so a handler that outlives the window does nothing.
    auto on = [self](void (CourseWindow::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };

    // Header: close, the plot's name, the listening and music switches.
    Node* header = ui::UiFactory::node(root, "Header");
    {
        auto* rt = ui::RectTransform::of(header);
        rt->setAnchors({0, 1}, {1, 1});
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, kHeaderH};
        rt->anchoredPosition = {0, 0};
    }
    HeaderTitleText = centred(header, "HeaderTitleText", "", 64, kInk, {0, -kHeaderH / 2 - 10}, {700, 120});
    HeaderTitleText->bold = true;
    ui::RectTransform::of(HeaderTitleText->node())->setAnchors({0.5f, 1}, {0.5f, 1});
    CloseButton_Full = headerIcon(header, "CloseButton_Full", "words/Close", 110, {0, 1});
    CloseButton_Full->onClick.add(on(&CourseWindow::closeButton));
    MusicToggle = headerIcon(header, "MusicToggle", "challenge/Music", -120, {1, 1});
    MusicToggle->onClick.add([self] {
        if (!self) return;
        CourseFlow::SetCourseMusic(!GameManager::courseMusic);
        self->drawMusicToggle();
    });

    // Progress bar under the header.
    progress_ = ui::UiFactory::node(root, "ProgressBarImages");
    {
        auto* rt = ui::RectTransform::of(progress_);
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->sizeDelta = {kBarWidth, 36};
        // Shifted left to make room for the count. The bar spans -500 to 320 around the window's
        // middle, and the count's box, centred at -90 + 410 + 110 = 430, reaches 540.
        rt->anchoredPosition = {-90, -kProgressTop};
    }
    ui::Image* track = ui::UiFactory::image(progress_, "Track", Color(0.88f, 0.85f, 0.76f), {kBarWidth, 36});
    track->cornerRadius = 18;
    track->raycastTarget = false;
    porgressBar = ui::UiFactory::image(progress_, "porgressBar", kProgressColors[0], {kBarWidth, 36});
    porgressBar->cornerRadius = 18;
    porgressBar->raycastTarget = false;
    // With the pivot on the left edge, scaling x from 0 to 1 fills the bar from left to right; a
    // centred pivot would let it grow both ways.
    porgressBar->rectTransform()->pivot = {0, 0.5f};
    porgressBar->rectTransform()->anchoredPosition = {-kBarWidth / 2, 0};
    ProgressRound = ui::UiFactory::image(progress_, "ProgressRound", Color::white(), {56, 56})->node();
    ProgressRound->getComponent<ui::Image>()->cornerRadius = 28;
    ProgressRound->getComponent<ui::Image>()->raycastTarget = false;
    // The burst at the bar's head, replayed on every step but the last.
    ProgressExplode = progress_explode_script::build(ProgressRound, "ProgressExplode")->node();
    progressText = centred(progress_, "progressText", "", 56, kInk, {kBarWidth / 2 + 110, 0}, {220, 80});

    // Questions: the two cards over their background.
    Questions = band(root, "Questions", kContentTop, 0);
    Questions_Bg = ui::UiFactory::node(Questions, "Questions_Bg");
    ui::RectTransform::of(Questions_Bg)->stretch();
    Node* container = ui::UiFactory::node(Questions_Bg, "QuestionSetContainer");
    ui::RectTransform::of(container)->stretch();
    // Two cards, so that one can slide out while the next slides in. The index given here is the
    // one the flow uses to name the card in front.
    for (int i = 0; i < 2; ++i)
        cards_[static_cast<size_t>(i)] = QuestionSetScript::build(container, "Card_" + std::to_string(i), this, i);

    // The band where the turtle stands, and the new-word badge beside it.
    Node* stage = band(root, "TurtleStage", kStageTop, 0);
    turtle_ = ui::UiFactory::node(stage, "Turtle");
    {
        auto* rt = ui::RectTransform::of(turtle_);
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->sizeDelta = {300, 300};
        rt->anchoredPosition = {0, kTurtleY};
    }
    turtleFigure_ = Turtle2D::createFigure(*turtle_);
    // It stands over the card's top edge and takes no taps from it.
    turtle_->addComponent<ui::CanvasGroup>()->blocksRaycasts = false;
    NewWordSignGO = ui::UiFactory::image(stage, "NewWordSignGO", Color(1.0f, 0.62f, 0.25f), {260, 90})->node();
    NewWordSignGO->getComponent<ui::Image>()->cornerRadius = 45;
    NewWordSignGO->getComponent<ui::Image>()->raycastTarget = false;
    {
        auto* rt = ui::RectTransform::of(NewWordSignGO);
        rt->setAnchors({0, 1}, {0, 1});
        rt->anchoredPosition = {220, -200};
    }
    NewWordSignText = centred(NewWordSignGO, "NewWordSignText", "", 44, Color::white(), {0, 0}, {260, 90});
    NewWordSignText->bold = true;
    // Only on listening cards, which never show the new-word badge: same place.
    NoListeningButton = ui::UiFactory::button(stage, "NoListeningButton", L::get("Learning/NoListening"), {330, 100},
                                              Color(1, 1, 1, 0.9f));
    NoListeningButton->node()->getComponent<ui::Image>()->cornerRadius = 50;
    {
        auto* rt = ui::RectTransform::of(NoListeningButton->node());
        rt->setAnchors({0, 1}, {0, 1});
        rt->anchoredPosition = {230, -200};
        auto* label = NoListeningButton->node()->find("Text")->getComponent<ui::Label>();
        label->color = kInk;
        label->fontSize = 38;
    }
    NoListeningButton->onClick.add(on(&CourseWindow::noListeningButton));

    // The start screen of the last watering before evergreen.
    StartScreenTrans = band(root, "StartScreenTrans", kContentTop, kBottomH);
    centred(StartScreenTrans, "StartText", L::get("Learning/StartLastWater"), 60, kInk, {0, 200}, {1000, 400})
        ->wordWrap = true;
    StartButton = ui::UiFactory::button(StartScreenTrans, "StartButton", L::get("Learning/Start"), {460, 150});
    ui::RectTransform::of(StartButton->node())->anchoredPosition = {0, -250};
    StartButton->onClick.add(on(&CourseWindow::startButton));

    // The word list after the questions (or alone in Look mode).
    WordListTrans = band(root, "WordListTrans", kStageTop, kBottomH);
    Node* toggles = ui::UiFactory::node(WordListTrans, "CoverToggles");
    {
        auto* rt = ui::RectTransform::of(toggles);
        rt->setAnchors({0, 1}, {1, 1});
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 110};
        rt->anchoredPosition = {0, 0};
    }
    EnglishToggle = ui::UiFactory::toggle(toggles, "EnglishToggle", L::get("Learning/ShowEnglish"), {420, 90});
    ui::RectTransform::of(EnglishToggle->node())->anchoredPosition = {-260, -70};
    ChineseToggle = ui::UiFactory::toggle(toggles, "ChineseToggle", L::get("Learning/ShowMeaning"), {420, 90});
    ui::RectTransform::of(ChineseToggle->node())->anchoredPosition = {260, -70};
    // Both toggles share one handler, told apart by the captured flag. list_ is set only further
    // down, so the handler reads it when it runs and tests it first.
    for (auto [toggle, english] : {std::pair{EnglishToggle, true}, std::pair{ChineseToggle, false}})
        toggle->onValueChanged.add([self, english](bool isOn) {
            if (!self) return;
            self->flow_.SetCovers(english, isOn);
            if (self->list_) self->list_->refreshVisible();
        });
    ui::ScrollView* sv = ui::UiFactory::scrollView(WordListTrans, "WordList", {1160, 1600});
    // The top inset of 150 keeps the rows clear of the cover toggles, whose strip is 110 high.
    ui::RectTransform::of(sv->node())->stretch(40, 0, 40, 150);
    sv->getComponent<ui::Image>()->color = Color(1, 1, 1, 0);
    list_ = sv->node()->addComponent<ui::RecyclingList>();
    list_->spacing = 0;
    list_->addTemplate(WordLilstItemScript::kTemplate,
                       [](Node* parent) { return WordLilstItemScript::build(parent, 1000); });
    list_->addTemplate("Alert", [](Node* parent) {
        ui::Image* bg = ui::UiFactory::image(parent, "Alert", Color(1.0f, 0.95f, 0.8f), {1140, 150});
        bg->cornerRadius = 28;
        bg->raycastTarget = false;
        ui::Label* t = centred(bg->node(), "Text", "", 42, kInk, {0, 0}, {1000, 140});
        t->rectTransform()->stretch(30, 5, 30, 5);
        t->wordWrap = true;
        return bg->node();
    });
    ui::RecyclingList::Source src;
    // Rows are looked up in rows_ by index at each call. An index beyond the present rows gets the
    // plain notice template, and bind leaves that row as it is.
    src.templateFor = [self](int i) -> std::string {
        if (!self || i < 0 || i >= int(self->rows_.size())) return "Alert";
        return self->rows_[static_cast<size_t>(i)]->id < 0 ? "Alert" : WordLilstItemScript::kTemplate;
    };
    // The notice panel is 150 high, and the 16 more are its gap to the next row, since the list's
    // own spacing is 0.
    src.heightFor = [self](int i) {
        const bool alert = self && i >= 0 && i < int(self->rows_.size()) && self->rows_[static_cast<size_t>(i)]->id < 0;
        return alert ? 166.0f : WordLilstItemScript::kHeight;
    };
    // A recycled row may have shown another word before, so the item's data and its tap handler
    // are both set again on each bind. A negative id marks the notice, which has text only and no
    // handler.
    src.bind = [self](Node* row, int i) {
        if (!self || i < 0 || i >= int(self->rows_.size())) return;
        Data_EnglishContent* w = self->rows_[static_cast<size_t>(i)];
        if (w->id < 0) {
            if (Node* t = row->find("Text")) t->getComponent<ui::Label>()->setText(w->word);
            return;
        }
        auto* item = row->getComponent<WordLilstItemScript>();
        item->SetItemData(w, i, CourseSession::kWindowTypeCourse);
        item->onTap = [self](Data_EnglishContent& word) {
            if (self) self->ForDetailWindow(true, word.id);
        };
    };
    list_->setSource(src);

    // The result page.
    ResultTrans = band(root, "ResultTrans", kStageTop + 300, kBottomH);
    ResultTopGO = ui::UiFactory::node(ResultTrans, "ResultTopGO");
    ui::RectTransform::of(ResultTopGO)->setAnchors({0.5f, 1}, {0.5f, 1});
    ResultTopText = centred(ResultTopGO, "Text", "", 90, Color(0.3f, 0.5f, 0.25f), {0, -100}, {1000, 160});
    ResultTopText->bold = true;
    ResultBlueTopGO = ui::UiFactory::node(ResultTrans, "ResultBlueTopGO");
    ui::RectTransform::of(ResultBlueTopGO)->setAnchors({0.5f, 1}, {0.5f, 1});
    centred(ResultBlueTopGO, "Text", L::get("Learning/ResultEvergreen"), 80, Color(0.2f, 0.45f, 0.75f), {0, -100},
            {1100, 160})
        ->bold = true;
    Node* fps = ui::UiFactory::node(ResultTrans, "FPS");
    ui::RectTransform::of(fps)->setAnchors({0.5f, 1}, {0.5f, 1});
    ui::RectTransform::of(fps)->anchoredPosition = {0, -280};
    // This group fades the level steps in. ProcessResultText() reaches it through FPS's parent
    // node, so FPS has to remain a direct child here.
    fps->addComponent<ui::CanvasGroup>();
    FPS = FieldProgressScript::create(fps, 900);
    const char* titles[4] = {"Learning/ResultScore", "Learning/ResultReward", "Learning/ResultNextWater",
                             "Learning/ResultWaterLeft"};
    // The order of the rows is a contract with ProcessResultText(): it fills them by the same
    // index and hides row 0 (score) and row 3 (waterings left) by number. They sit 200 apart and
    // are 170 high, so 30 stays free between them; the last is at -480 - 600 = -1080.
    for (size_t i = 0; i < 4; ++i) {
        Node* rowNode = ui::UiFactory::image(ResultTrans, "ResultRow_" + std::to_string(i), Color::white(), {1080, 170})->node();
        rowNode->getComponent<ui::Image>()->cornerRadius = 30;
        rowNode->getComponent<ui::Image>()->raycastTarget = false;
        auto* rt = ui::RectTransform::of(rowNode);
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->anchoredPosition = {0, -480 - 200.0f * float(i)};
        Text_ResultTitles[i] = centred(rowNode, "Text_ResultTitles", L::get(titles[i]), 46, Color(0.5f, 0.45f, 0.38f),
                                       {-270, 0}, {480, 150});
        Text_ResultTitles[i]->hAlign = ui::HAlign::Left;
        Text_ResultValues[i] = centred(rowNode, "Text_ResultValues", "", 56, kInk, {250, 0}, {520, 150});
        Text_ResultValues[i]->hAlign = ui::HAlign::Right;
        Text_ResultValues[i]->bold = true;
        Text_ResultValues[i]->autoSize = true;
        Text_ResultValues[i]->maxSize = 56;
    }

    // The cheer's confetti, falling from the page's top edge over the rows.
    {
        Node* top = ui::UiFactory::node(ResultTrans, "ResultParticles");
        auto* rt = ui::RectTransform::of(top);
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->sizeDelta = {0, 0};
        auto* fx = top->addComponent<engine::fx::ParticleEmitter>();
        fx->settings = ConfettiScript::pieceSettings();
        // No burst at the start: pieces fall only once RevealResult() gives the emitter a rate.
        fx->settings.burst = 0;
        ResultParticles::attach(fx);
    }

    // Bottom bar: Next (word list to result) and End.
    BottomTrans = ui::UiFactory::node(root, "BottomTrans");
    {
        auto* rt = ui::RectTransform::of(BottomTrans);
        rt->setAnchors({0, 0}, {1, 0});
        rt->pivot = {0.5f, 0};
        rt->sizeDelta = {0, kBottomH};
    }
    NextButton = ui::UiFactory::button(BottomTrans, "NextButton", L::get("Learning/Next"), {520, 160});
    ui::RectTransform::of(NextButton->node())->anchoredPosition = {0, 10};
    NextButton->onClick.add(on(&CourseWindow::Next));
    // Lies on the same spot as the Next button, so only one of the two may be active at a time.
    // ShowWordList() and Next() see to the change.
    EndButton = ui::UiFactory::button(BottomTrans, "EndButton", "", {520, 160});
    ui::RectTransform::of(EndButton->node())->anchoredPosition = {0, 10};
    EndButtonText = EndButton->node()->find("Text")->getComponent<ui::Label>();
    EndButtonText->setText(L::get("Learning/EndLook"));
    EndButtonText->node()->setName("EndButtonText");
    EndButton->onClick.add(on(&CourseWindow::End));
}

// The distance that takes a page out of view. Before the node has a usable size the fixed width
// stands in, as a width of 0 would leave the waiting pages on screen.
float CourseWindow::screenWidth() const {
    const float w = ui::RectTransform::of(node())->size().x;
    return w > 1 ? w : 1242;
}

// Stops the node's running tweens first; a slide still under way would overwrite the position on
// its next step.
void CourseWindow::setX(Node* n, float x) {
    engine::killTweens(n);
    ui::RectTransform::of(n)->anchoredPosition.x = x;
}

void CourseWindow::slideX(Node* n, float x, float seconds) {
    ui::tweenAnchoredX(ui::RectTransform::of(n), x, seconds).setLink(*node());
}

// A window that is sliding shut is still active in the tree, but no longer counts as shown.
bool CourseWindow::isShown() const { return node()->activeInHierarchy() && full_ && !full_->closing(); }

// Takes or releases this window's hold on the hub's input. It is a flag and not a counter:
// MoveQuestionSetContainer() and Next() may ask for a hold that is already there, and a single
// release still ends it.
void CourseWindow::OpenOrCloseBlock(bool isOpen) {
    // One hold at a time, so a close can never leave the hub blocked.
    if (isOpen == blocked_) return;
    blocked_ = isOpen;
    HubService::get().block(isOpen);
}

// Starts a session on `plot`. The plot is kept by address for the whole session, and also while a
// retry waits, so it must outlive both. The mode test relies on Seed being the lowest and Look the
// highest mode value.
void CourseWindow::Open(int learnType, Data_Plot& plot) {
    if (learnType < Constants::LearnType_Seed || learnType > Constants::LearnType_Look) {
        engine::Log::tagged(engine::LogLevel::Warning, "Course", "unknown learn mode " + std::to_string(learnType));
        return;
    }
    // Asked again while the last session's close still runs: the close would
    // hide the new session at its end, so the new one waits for it.
    if (full_ && full_->closing() && node()->activeSelf()) {
        Data_Plot* p = &plot;
        // Looks again every 0.1 s: the delayed call goes through the same test and waits once more
        // if the close has not ended.
        after(0.1, [this, learnType, p] { Open(learnType, *p); });
        return;
    }
    plot_ = &plot;
    learnType_ = learnType;
    // A copy of the status at opening, which the word list uses to choose its notice even if the
    // plot's status changes later.
    plotStatusAtOpen_ = plot.status;
    // An open window is switched off first so that switching it on below is a real activation.
    // That also runs onDisable(), which releases a hold left by the former session.
    if (node()->activeSelf()) node()->setActive(false);
    // The flow has to be open before onOpen(), which lays out the window by its state and session.
    flow_.Open(learnType, plot);
    node()->setAsLastSibling();
    node()->setActive(true);
    onOpen();
}

// Brings the pages back to their starting places for the new session and then takes one of three
// ways: word list, start screen or first card. The window is reused, so positions, scales and
// visibility left by the last session's animations have to be undone here.
void CourseWindow::onOpen() {
    const float W = screenWidth();
    const bool look = learnType_ == Constants::LearnType_Look;
    // Plot ids count from 0 and the title from 1, so plot_id 0 is shown as 1.
    HeaderTitleText->setText(L::get("ObjectInScene/地塊") + std::to_string(plot_->plot_id + 1));
    TurtleTrigger("Idle01");
    const bool start = flow_.state() == CourseFlow::State::StartScreen;
    auto* bottom = ui::RectTransform::of(BottomTrans);
    engine::killTweens(BottomTrans);
    // Passing through setX() also stops slides left over from the last session. The list and
    // result pages are then sent back out to the right.
    for (Node* n : {Questions, Questions_Bg, WordListTrans, ResultTrans, StartScreenTrans}) setX(n, 0);
    setX(WordListTrans, W);
    setX(ResultTrans, W);
    WordListTrans->setActive(false);
    ResultTrans->setActive(false);
    for (int i = 0; i < 2; ++i) {
        setX(cards_[static_cast<size_t>(i)]->node(), W);
        cards_[static_cast<size_t>(i)]->node()->setActive(false);
    }
    NewWordSignGO->setActive(false);
    NextButton->node()->setActive(false);
    EndButton->node()->setActive(false);
    CloseButton_Full->node()->setActive(true);
    NoListeningButton->node()->setActive(false);
    EnglishToggle->node()->parent()->setActive(false);
    Questions->setActive(!look);
    turtle_->setActive(!look);
    // The turtle may have been left low, hidden or in the middle of its scaling from 0, so
    // position, scale and activity are all set again.
    setX(turtle_, 0);
    ui::RectTransform::of(turtle_)->anchoredPosition.y = kTurtleY;
    turtle_->localScale = {1, 1, 1};
    StartScreenTrans->setActive(start);
    if (start) {
        setX(Questions_Bg, W);
        // The bar waits in its raised place although its buttons are hidden, because startButton()
        // lowers it and hangs the change to the questions on the end of that move.
        bottom->anchoredPosition.y = 0;
    } else {
        bottom->anchoredPosition.y = kBottomDown;
    }
    MusicToggle->node()->setActive(GameManager::openMusic && !look);
    drawMusicToggle();
    // Music is on in general but off for courses, so it is faded to silence just after the
    // opening.
    if (GameManager::openMusic && !GameManager::courseMusic && !look)
        TweenManager::get().delayedCall(0.1f, [] { SoundService::get().fadeMusic(0, 0.2f); }).setLink(*node());
    resetProgress();

    OpenOrCloseBlock(true);
    if (look || flow_.state() == CourseFlow::State::WordList) {
        ShowWordList();
        return;
    }
    if (start) {
        // The start screen needs its button tapped, so the hold is released at once instead of
        // after a slide.
        OpenOrCloseBlock(false);
        return;
    }
    // The first card is in place without a slide, so there is no slide end to start its sound; the
    // delayed call below does that after half a second.
    showCard(flow_.currentContainerIndex(), false);
    engine::Handle<QuestionSetScript> c(frontCard());
    TweenManager::get()
        .delayedCall(0.5f,
                     [c] {
                         if (c) c->PlaySound();
                     })
        .setLink(*node());
}

void CourseWindow::drawMusicToggle() {
    MusicToggle->node()->getComponent<ui::Image>()->setSprite(GameManager::courseMusic ? "challenge/Music"
                                                                                       : "challenge/MusicOff");
}

void CourseWindow::resetProgress() {
    // Look mode falls to index 0 as well, which does not show, since its bar is hidden below.
    const int k = learnType_ == Constants::LearnType_Water ? 1 : learnType_ == Constants::LearnType_Review ? 2 : 0;
    porgressBar->color = kProgressColors[static_cast<size_t>(k)];
    porgressBar->node()->localScale.x = 0;
    // Parks the round head 30 to the left of the bar's start, at -410 - 30 = -440. It stays hidden
    // until the first SetProgress().
    setX(ProgressRound, -kBarWidth / 2 - 30);
    ProgressRound->setActive(false);
    ProgressExplode->setActive(false);
    progress_->setActive(learnType_ != Constants::LearnType_Look);
    if (CourseSession* s = flow_.session()) progressText->setText(s->ProgressText());
}

// Fills the card at `index` with the flow's question and brings it in front of the other. It needs
// a session, which is dereferenced without a test. With `slide` the sound starts when the card
// arrives; without it, the caller has to start it.
void CourseWindow::showCard(int index, bool slide) {
    QuestionSetScript* c = cards_[static_cast<size_t>(index)];
    c->node()->setActive(true);
    c->node()->setAsLastSibling();
    c->SetData(flow_.cardAt(index), *flow_.session());
    if (!slide) {
        setX(c->node(), 0);
        return;
    }
    setX(c->node(), screenWidth());
    engine::Handle<QuestionSetScript> h(c);
    ui::tweenAnchoredX(ui::RectTransform::of(c->node()), 0, 0.225f).setLink(*node()).onComplete([h] {
        if (h) h->PlaySound();
    });
}

void CourseWindow::startButton() {
    // A second tap finds the state already changed and does nothing.
    if (flow_.state() != CourseFlow::State::StartScreen) return;
    OpenOrCloseBlock(true);
    SoundService::get().playClick();
    flow_.Start();
    StartButton->node()->setActive(false);
    TurtleTrigger("Drop");
    tween(ui::tweenAnchoredY(ui::RectTransform::of(BottomTrans), kBottomDown, 0.3f))
        .setDelay(0.2f)
        .setEase(engine::Ease::InBack)
        .onComplete([this] {
            const float W = screenWidth();
            slideX(StartScreenTrans, -W, 0.225f);
            slideX(Questions_Bg, 0, 0.225f);
            TurtleTrigger("Idle01");
            // The state is read only now, after the bar has gone down: a session that has no
            // question to ask goes straight to its word list.
            if (flow_.state() == CourseFlow::State::Questioning) showCard(flow_.currentContainerIndex(), true);
            else ShowWordList();
        });
}

// Leaves the card in front and brings the next question, or goes on to the word list when none is
// left. The hold is taken before anything moves, so a tap cannot reach a card on its way out.
void CourseWindow::MoveQuestionSetContainer() {
    if (flow_.state() != CourseFlow::State::Questioning) return;
    OpenOrCloseBlock(true);
    const float W = screenWidth();
    // Fetched before the flow moves on, because frontCard() follows the flow's index and would
    // then give the incoming card.
    QuestionSetScript* old = frontCard();
    old->StopAutoPlay();
    flow_.MoveQuestionSetContainer();
    engine::Handle<QuestionSetScript> oldH(old);
    if (flow_.state() == CourseFlow::State::Questioning) {
        ui::tweenAnchoredX(ui::RectTransform::of(old->node()), -W, 0.225f).setLink(*node()).onComplete([oldH, W] {
            if (!oldH) return;
            ui::RectTransform::of(oldH->node())->anchoredPosition.x = W;
            // Out of view it takes no taps: scripts find the card in front.
            oldH->node()->setActive(false);
        });
        showCard(flow_.currentContainerIndex(), true);
        return;
    }
    // The queue is empty: the learning rows are saved; on to the word list.
    CloseButton_Full->node()->setActive(false);
    NoListeningButton->node()->setActive(false);
    NewWordSignGO->setActive(false);
    // This time the whole question area slides away and not just the card. onOpen() sets it back
    // to x = 0 for the next session.
    tween(ui::tweenAnchoredX(ui::RectTransform::of(Questions), -W, 0.25f)).onComplete([this, oldH] {
        Questions->setActive(false);
        if (oldH) oldH->node()->setActive(false);
    });
    Node* turtle = turtle_;
    // Sinks the turtle and hides it at the end. ProcessResultText() stops this tween before
    // showing the turtle again, or the late callback could hide it on the result page.
    tween(ui::tweenAnchoredY(ui::RectTransform::of(turtle_), -360, 0.3f))
        .setDelay(0.2f)
        .setEase(engine::Ease::InBack)
        .onComplete([turtle] { turtle->setActive(false); });
    ShowWordList();
}

// Draws the session's counts and does not change them, so the session must have been updated
// first.
void CourseWindow::SetProgress() {
    CourseSession* s = flow_.session();
    if (!s) return;
    porgressBar->node()->setActive(true);
    ProgressRound->setActive(true);
    const float f = s->ProgressFraction();
    engine::tweenScaleX(porgressBar->node(), f, 0.125f).setLink(*node());
    // Compared on the whole counts, not on the rounded fraction; a total of 0 is full as well.
    const bool full = s->correct_question_number() >= s->total_question_number();
    // The head follows the bar's end: at 4 of 10 it goes to -410 + 0.4 * 820 = -82. When full it
    // is drawn back by 14, to 396 instead of 410.
    ui::tweenAnchoredX(ui::RectTransform::of(ProgressRound), -kBarWidth / 2 + (full ? -14 : 0) + f * kBarWidth, 0.125f)
        .setLink(*node());
    progressText->setText(s->ProgressText());
    // Switched off before on, so that a burst still active from the last step starts again.
    ProgressExplode->setActive(false);
    if (!full) ProgressExplode->setActive(true);
}

void CourseWindow::ShowOrHideNewWordSign(bool isShow) {
    NewWordSignGO->setActive(isShow);
    if (isShow)
        NewWordSignText->setText(L::get(Data_Plot::orchard_id == 14 ? "ObjectInScene/新片語" : "ObjectInScene/新單字"));
}

void CourseWindow::ShowNoListeningButton(bool isShow) { NoListeningButton->node()->setActive(isShow); }

// Fills and slides in the word list. rows_ holds pointers, to the session's own words and to the
// member notice_, so it must be rebuilt whenever the session's vector is replaced or resized, and
// the notice cannot be a local variable.
void CourseWindow::ShowWordList() {
    CourseSession* s = flow_.session();
    if (!s) return;
    rows_.clear();
    if (learnType_ == Constants::LearnType_Look && (plotStatusAtOpen_ == Data_Plot::Brown || plotStatusAtOpen_ == Data_Plot::Yellow)) {
        notice_ = Data_EnglishContent(-1, L::get(plotStatusAtOpen_ == Data_Plot::Brown ? "Misc/Info_SeedFirst"
                                                                                      : "Misc/Info_WaterFirst"));
        rows_.push_back(&notice_);
    }
    for (auto& w : s->questionAnswerList()) rows_.push_back(&w);
    WordListTrans->setActive(true);
    // rows_ must be complete by now, as the list reads it through its source. The refresh covers
    // rows that would otherwise keep the words of an earlier session.
    list_->setCount(int(rows_.size()));
    list_->jumpTo(0);
    list_->refreshVisible();
    const bool look = learnType_ == Constants::LearnType_Look;
    // Look mode has no result page, so its list ends the session directly; the other modes go on
    // to the result with Next.
    NextButton->node()->setActive(!look);
    EndButton->node()->setActive(look);
    const char* endTerm = learnType_ == Constants::LearnType_Seed    ? "Learning/EndSeed"
                          : learnType_ == Constants::LearnType_Water ? "Learning/EndWater"
                                                                     : "Learning/EndLook";
    EndButtonText->setText(L::get(endTerm));
    // Input returns when the list has arrived. In Look mode the bar is simply there, while the
    // other modes raise it with a short bounce.
    tween(ui::tweenAnchoredX(ui::RectTransform::of(WordListTrans), 0, 0.25f)).onComplete([this, look] {
        OpenOrCloseBlock(false);
        auto* bottom = ui::RectTransform::of(BottomTrans);
        if (look) bottom->anchoredPosition.y = 0;
        else ui::tweenAnchoredY(bottom, 0, 0.4f).setDelay(0.2f).setEase(engine::Ease::OutBack).setLink(*node());
    });
    EnglishToggle->node()->parent()->setActive(true);
    // Both are shown as on without a notification, which would call SetCovers() and redraw the
    // list.
    EnglishToggle->setIsOnWithoutNotify(true);
    ChineseToggle->setIsOnWithoutNotify(true);
}

void CourseWindow::ForDetailWindow(bool isOpen, int32_t startId) {
    CourseSession* s = flow_.session();
    if (!s) return;
    engine::Handle<CourseWindow> self(this);
    // The page's closing comes back to this method with false. That swaps the session's detail
    // list for an empty one and redraws the rows, so a star changed on the page shows here too.
    s->ForDetailWindow(isOpen, startId, [self] {
        if (self) self->ForDetailWindow(false);
    });
    if (!isOpen) list_->refreshVisible();
}

void CourseWindow::Next() {
    // Only the first tap passes: once the flow has moved on, its state is no longer WordList.
    if (flow_.state() != CourseFlow::State::WordList || learnType_ == Constants::LearnType_Look) return;
    flow_.Next();
    OpenOrCloseBlock(true);
    NextButton->node()->setActive(false);
    EndButton->node()->setActive(true);
    // From the next frame on: the tap that showed the page must not end it.
    EndButton->interactable = false;
    engine::Handle<ui::Button> end(EndButton);
    TweenManager::get().delayedCall(0, [end] {
        if (end) end->interactable = true;
    });
    SoundService::get().playClick();
    const float W = screenWidth();
    tween(ui::tweenAnchoredX(ui::RectTransform::of(WordListTrans), -W, 0.25f)).onComplete([this, W] {
        ui::RectTransform::of(WordListTrans)->anchoredPosition.x = W;
        WordListTrans->setActive(false);
    });
    // The page is filled before it is shown, so the texts of an earlier result never come into
    // view.
    ProcessResultText();
    ResultTrans->setActive(true);
    tween(ui::tweenAnchoredX(ui::RectTransform::of(ResultTrans), 0, 0.25f)).onComplete([this] { OpenOrCloseBlock(false); });
    MusicToggle->node()->setActive(false);
    SoundService::get().fadeMusic(0, 1);
}

// Fills the result page and sets its timed sequence going: the level steps fade in, a success
// lights and bursts the new step, the sound follows, and RevealResult() brings the rows. Titles
// and values are made transparent here, and RevealResult() depends on that.
void CourseWindow::ProcessResultText() {
    const CourseEnd* end = flow_.end();
    if (!end) return;
    const CourseEnd::Result r = end->ProcessResultText();
    const auto texts = end->ResultTexts();
    EnglishToggle->node()->parent()->setActive(false);
    // Only a watering that reaches the top level gets the evergreen heading; a review of a plot
    // already there keeps the ordinary one.
    const bool blueHeader = r.nextLevel >= Data_Plot::kTopLevel && learnType_ == Constants::LearnType_Water;
    ResultBlueTopGO->setActive(blueHeader);
    ResultTopGO->setActive(!blueHeader);
    ResultTopText->setText(L::get(learnType_ == Constants::LearnType_Water    ? "ObjectInScene/澆水完成"
                                  : learnType_ == Constants::LearnType_Review ? "ObjectInScene/回溫完成"
                                                                              : "ObjectInScene/播種成功"));
    for (size_t i = 0; i < 4; ++i) {
        Text_ResultValues[i]->setText(i < texts.size() ? texts[i] : "");
        Text_ResultTitles[i]->color.a = 0;
        Text_ResultValues[i]->color.a = 0;
        // The values wait at x = 350, 100 to the right of their final place at 250, and slide in
        // from there.
        ui::RectTransform::of(Text_ResultValues[i]->node())->anchoredPosition.x = 200 + 150;
    }
    // Assigning a colour also replaces the alpha that the loop has just cleared, so it is set to 0
    // again.
    Text_ResultValues[0]->color = kScoreColors[r.goodScore ? 0 : 1];
    Text_ResultValues[0]->color.a = 0;
    // A sowing has no score to show; an evergreen plot has no waterings left.
    Text_ResultTitles[0]->node()->parent()->setActive(learnType_ != Constants::LearnType_Seed);
    Text_ResultTitles[3]->node()->parent()->setActive(r.nextLevel < Data_Plot::kTopLevel);
    // A review shows its final level at once, because the delayed step below skips SetStatus() for
    // it. The other modes start from the plot's level and change to the new one at 0.6 s, and only
    // after a success.
    FPS->SetStatus(learnType_ == Constants::LearnType_Review ? r.nextLevel : plot_->level, false, false);
    auto* fade = FPS->node()->parent()->getComponent<ui::CanvasGroup>();
    fade->alpha = 0;
    ui::tweenAlpha(fade, 1, 0.2f).setDelay(0.3f).setLink(*node());
    const int level = r.nextLevel;
    const bool success = r.success;
    const bool review = learnType_ == Constants::LearnType_Review;
    // Once the level steps have faded in: the step just reached lights up, and
    // its burst (with the "upgrade" sound) follows, sooner for the first level
    // or a review, whose step is already lit.
    if (success)
        after(0.6, [this, level, review] {
            if (!FPS) return;
            if (!review) FPS->SetStatus(level, true, false);
            // Counted from the start of the page, the burst comes at 0.6 + 0.1 = 0.7 s or at 0.6 +
            // 0.6 = 1.2 s, in both cases before the success sound at 1.7 s.
            FPS->Explode(level == 1 || review ? 0.1f : 0.6f);
        });
    after(success ? 1.7 : 0.9, [this, success] {
        // If the page was ended during the wait, the sound is left out.
        if (IsEnding()) return;
        SoundService::get().playEffect(success ? "success" : "fail", success ? 0.65f : 1.0f);
    });
    // The turtle that left with the questions comes back to hear the result.
    engine::killTweens(turtle_);
    ui::RectTransform::of(turtle_)->anchoredPosition.y = kTurtleY;
    turtle_->localScale = {0, 0, 1};
    turtle_->setActive(true);
    engine::tweenScale(turtle_, 1.0f, 0.3f).setDelay(0.2f).setEase(engine::Ease::OutBack).setLink(*node());
    if (!success) TurtleTrigger("Confused_Loop");
    // A success waits for the burst of the level step to pass; a failure has none, so its rows
    // come sooner.
    const float start = success ? 1.6f : 0.5f;
    after(start, [this, success] { RevealResult(success); });
}

// Brings in the four rows one after another, each title by fading and each value by fading and
// sliding together. Times count from this call: titles start at 0.3, 0.5, 0.7 and 0.9 s, and the
// last value settles at 1.675 + 0.6125 = 2.2875 s. Hidden rows keep their turn, so the rhythm is
// the same in each mode.
void CourseWindow::RevealResult(bool success) {
    const float durations[4] = {0.35f, 0.4375f, 0.525f, 0.6125f};
    const float delays[4] = {1.0625f, 1.2375f, 1.4125f, 1.675f};
    for (size_t i = 0; i < 4; ++i) {
        ui::tweenAlpha(Text_ResultTitles[i], 1, 1.25f).setDelay(0.3f + 0.2f * float(i)).setLink(*node());
        ui::tweenAnchoredX(ui::RectTransform::of(Text_ResultValues[i]->node()), 250, durations[i])
            .setDelay(delays[i])
            .setEase(engine::Ease::OutBack)
            .setLink(*node());
        ui::tweenAlpha(Text_ResultValues[i], 1, durations[i]).setDelay(delays[i]).setLink(*node());
    }
    // After a failure the turtle goes on looking confused and no confetti falls.
    if (!success) return;
    TurtleTrigger("Idle01");
    // The cheer, with the particles easing off after it; a page ended by
    // then (its close stops the particles) cheers no more.
    after(1.5, [this] {
        if (flow_.state() != CourseFlow::State::Result) return;
        TurtleTrigger("Horray02");
        ResultParticles::get().setEmissionRate(10);
    });
    struct Step {
        double at;
        float rate;
    };
    // The rate goes from 10 down to 9, 8, 6 and at last 0, which ends the confetti 4 s after the
    // reveal began.
    for (const Step st : {Step{2.8, 9}, Step{3.0, 8}, Step{3.4, 6}, Step{4.0, 0}})
        after(st.at, [rate = st.rate] {
            // A rate of 0 means the page was closed or never cheered, and a late step must not
            // start the pieces again.
            if (ResultParticles::get().emissionRate() > 0) ResultParticles::get().setEmissionRate(rate);
        });
}

// The texts in row order, those of hidden rows included; a row without a result text gives an
// empty string.
std::vector<std::string> CourseWindow::resultValues() const {
    std::vector<std::string> out;
    for (auto* l : Text_ResultValues) out.push_back(l->text);
    return out;
}

void CourseWindow::End() {
    if (IsEnding()) return;
    const bool look = learnType_ == Constants::LearnType_Look;
    // Outside Look mode the session can be ended only from the result page, so a tap that comes
    // too early is ignored.
    if (!look && flow_.state() != CourseFlow::State::Result) return;
    flow_.End();
}

// Look mode has no answers to lose and ends at once. In the other modes the hub is asked to
// confirm first, and if it opens no question the session is quit directly.
void CourseWindow::closeButton() {
    if (learnType_ == Constants::LearnType_Look) {
        SoundService::get().playEffect("woosh3", 0.2975f);
        flow_.End();
        return;
    }
    SoundButton::StopLastSoundButton();
    if (!HubService::get().openSureToQuit(0)) QuitWithoutSaving();
}

void CourseWindow::QuitWithoutSaving() {
    if (flow_.state() == CourseFlow::State::Closed) return;
    flow_.Quit();
}

void CourseWindow::noListeningButton() {
    if (!HubService::get().openSureToAction(4)) NoListeningDo();
}

// Drops listening for the rest of the session and leaves the present card unanswered. The order
// matters: the card's question has to be put back before the move, because the flow's current card
// changes with it, and putting it back also means the queue is not empty when the flow looks for
// the next one.
void CourseWindow::NoListeningDo() {
    if (flow_.state() != CourseFlow::State::Questioning || !flow_.session()) return;
    frontCard()->StopAutoPlay();
    flow_.session()->NoListeningDo(flow_.card().question());
    progressText->setText(flow_.session()->ProgressText());
    MoveQuestionSetContainer();
}

void CourseWindow::CloseWindow() {
    OpenOrCloseBlock(false);
    // Stops the confetti, and with the rate at 0 the fading steps still pending from
    // RevealResult() do nothing.
    if (ResultParticles::get().emissionRate() > 0) ResultParticles::get().setEmissionRate(0);
    for (auto* c : cards_) c->StopAutoPlay();
    // The closing animation runs only for a window in view; otherwise the node is just switched
    // off.
    if (full_ && node()->activeInHierarchy()) full_->CloseWindow();
    else node()->setActive(false);
    OrchardService::get().enableMarkerTouches();
}

// Covers hiding by any route, such as Open() switching the window off for a new session. If
// CloseWindow() has already released the hold, the call has no effect.
void CourseWindow::onDisable() {
    OpenOrCloseBlock(false);
    TurtleTrigger("Idle01");
}

// Answers a right or wrong choice with the turtle or, when it is not in view, with the sound
// alone, so the sound is not played by both.
void CourseWindow::TurtleReaction(bool right) {
    // The figure's reactions play the answer's sound themselves.
    if (turtleFigure_ && turtle_->activeInHierarchy()) {
        if (right) turtleFigure_->CorrectEffect();
        else turtleFigure_->WrongEffect(false);
        return;
    }
    SoundService::get().playEffect(right ? "pop_correct" : "wrong2", right ? 0.7f : 1.0f);
}

void CourseWindow::TurtleTrigger(const std::string& trigger) {
    if (!turtleFigure_) return;
    // Clears the special eyes before the new animation, so an expression from the last reaction
    // does not stay on the face.
    if (Turtle2D* face = turtleFigure_->face()) face->ShowEyes("none", "none");
    if (engine::Animator* a = turtleFigure_->T2D_Animator.get()) a->setTrigger(trigger);
}
