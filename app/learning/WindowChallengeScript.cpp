/*
 * Runs a word challenge from the start screen, through a countdown and the questions, to a result
 * list and back. StartRun takes the type from the pager, SelectQuestion fills the question maps,
 * and the active quiz, whose host this is, starts when the countdown ends. Answered ids arrive
 * through AddToQuestionPassedList until ShowResult ends the run. The flag running_ spans StartRun
 * to ShowResult and gates pausing, quitting and a second start. The screens are siblings slid
 * sideways by their anchored x, so ResetComponent has to restore positions, alphas and visibility
 * before the next run.
 */
#include "app/learning/WindowChallengeScript.h"

#include <algorithm>

#include "app/core/DataBaseScript.h"
#include "app/core/ExtensionMethods.h"
#include "app/core/GameManager.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/learning/ChallengeDraw.h"
#include "app/learning/Challenge_TypeA.h"
#include "app/learning/CourseFlow.h"
#include "app/learning/SliderStepperScript.h"
#include "app/learning/SpellingQuiz.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "app/ui/Turtle2D.h"
#include "app/words/WordsService.h"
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
#include "engine/ui/SnapPager.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Ease;
using engine::Node;
using L = engine::Localization;

namespace {
const Color kInk(0.25f, 0.2f, 0.14f);
const Color kPaper(0.97f, 0.95f, 0.88f);
const Color kLeaf(0.30f, 0.62f, 0.36f);
// Both heights also serve as insets: the start and result screens stay between them, while the
// question screen has a bottom inset of 0 and reaches down behind the bottom bar.
constexpr float kHeaderH = 220;
constexpr float kBottomH = 300;
constexpr float kPageW = 1000;
constexpr float kPageH = 760;
// The mascot's box is 300 high with its pivot at the bottom, so -380 puts its top edge 80 units
// below the screen.
constexpr float kMascotDown = -380;

// Handed to ChallengeResult's text helpers as their lookup function, and called directly for the
// last countdown text.
std::string term(const std::string& key) { return ObjectInSceenInfo::GetLanguage(key); }

// Spans the parent's full width. RectTransform's stretch takes left, bottom, right, top, which is
// why the two insets change places in the call.
Node* band(Node* parent, const std::string& name, float top, float bottom) {
    Node* n = ui::UiFactory::node(parent, name);
    ui::RectTransform::of(n)->stretch(0, bottom, 0, top);
    return n;
}

ui::Button* iconButton(Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 anchor, float x,
                       float y, float size = 140) {
    ui::Button* b = ui::UiFactory::iconButton(parent, name, sprite, {size, size});
    auto* rt = ui::RectTransform::of(b->node());
    rt->setAnchors(anchor, anchor);
    rt->anchoredPosition = {x, y};
    return b;
}

ui::Button* wideButton(Node* parent, const std::string& name, const std::string& text, Color color) {
    ui::Button* b = ui::UiFactory::button(parent, name, text, {620, 170}, color);
    b->node()->getComponent<ui::Image>()->cornerRadius = 85;
    if (Node* t = b->node()->find("Text")) {
        auto* l = t->getComponent<ui::Label>();
        l->fontSize = 60;
        l->bold = true;
    }
    return b;
}

// A slide still in flight would write its own x over the new one, so the node's tweens are killed
// before the jump.
void setX(Node* n, float x) {
    engine::killTweens(n);
    ui::RectTransform::of(n)->anchoredPosition.x = x;
}
}  // namespace

// The layout is built here and not in start(), so the node pointers that start() and
// ResetComponent use are already set when they run. The root is switched off before the component
// is added and is returned still hidden.
Node* WindowChallengeScript::build(Node* parent) {
    Node* root = ui::UiFactory::node(parent, kAsset);
    ui::RectTransform::of(root)->stretch();
    ui::Image* bg = root->addComponent<ui::Image>();
    bg->color = kPaper;
    root->setActive(false);
    auto* w = root->addComponent<WindowChallengeScript>();
    w->buildLayout();
    return root;
}

void WindowChallengeScript::awake() { me = this; }

// If the panel dies while CloseResult's slide is running, the callback that lifts the block may
// not come, so it is lifted here. The pointer me is cleared only when it still names this panel,
// because a newer one may have taken it over in awake().
void WindowChallengeScript::onDestroy() {
    block(false);
    if (me == this) me = nullptr;
}

int WindowChallengeScript::listSize() const {
    const WordRefs* words = WordsService::get().challengeWords();
    return words ? int(words->size()) : 0;
}

// A width of 1 or less is taken as not laid out yet. Falling back to the nominal width keeps the
// parked screens out of view, where a width of 0 would stack them at the same x.
float WindowChallengeScript::screenWidth() const {
    const float w = ui::RectTransform::of(node())->size().x;
    return w > 1 ? w : ObjectInSceenInfo::ScreenWidth;
}

void WindowChallengeScript::slide(Node* n, float x) {
    tween(ui::tweenAnchoredX(ui::RectTransform::of(n), x, 0.35f));
}

// Only real changes are passed on, so the hub gets one release for one block. The block(false) in
// onDestroy therefore does nothing when CloseResult has already finished.
void WindowChallengeScript::block(bool on) {
    if (on == blocked_) return;
    blocked_ = on;
    HubService::get().block(on);
}

// The order of creation is the order of drawing: questions, start screen, countdown, result,
// header buttons, mascot, bottom bar. Moving a block in this method changes what covers what.
void WindowChallengeScript::buildLayout() {
    Node* root = node();
    engine::Handle<WindowChallengeScript> self(this);
    // Makes a click handler from a member function. It tests the handle before the call, so a
    // click that outlives the panel does nothing.
    auto on = [self](void (WindowChallengeScript::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };

    // The quiz screen, under the start and result screens' slides.
    QuestionsTrans = band(root, "QuestionsTrans", kHeaderH, 0);
    typeA_ = Challenge_TypeA::build(QuestionsTrans);
    typeA_->setHost(this);
    typeC_ = makeSpellingQuiz(QuestionsTrans);
    typeC_->setHost(this);
    // The quiz is held through its interface, so a cast to Component finds the node to switch on
    // and off. The field stays null when the cast fails, which is why its uses are guarded.
    if (auto* c = dynamic_cast<engine::Component*>(typeC_)) typeCNode_ = c->node();

    buildStartScreen(root);
    buildResultScreen(root);

    // The header's buttons.
    CloseButtonGO_top = iconButton(root, "CloseButtonGO_top", "words/Close", {0, 1}, 110, -kHeaderH / 2 - 10);
    CloseButtonGO_top->onClick.add(on(&WindowChallengeScript::closeButton));
    // This button shares its place with CloseButtonGO_top and the two take turns: the other leaves
    // the panel from the start screen, this one asks about quitting while questions are shown.
    CloseButton_X = iconButton(root, "CloseButton_X", "words/Close", {0, 1}, 110, -kHeaderH / 2 - 10);
    CloseButton_X->onClick.add(on(&WindowChallengeScript::quitButton));
    CloseButton_X->node()->setActive(false);
    MusicToggle = iconButton(root, "MusicToggle", "challenge/Music", {1, 1}, -110, -kHeaderH / 2 - 10);
    MusicToggle->onClick.add([self] {
        if (self) self->musicToggled(!GameManager::challengeMusic);
    });

    // The mascot, below the screens' content; it rises for the questions.
    TurtleParentRectTrans = ui::UiFactory::node(root, "TurtleParentRectTrans");
    {
        auto* rt = ui::RectTransform::of(TurtleParentRectTrans);
        rt->setAnchors({0, 0}, {0, 0});
        rt->pivot = {0.5f, 0};
        rt->sizeDelta = {300, 300};
        rt->anchoredPosition = {190, kMascotDown};
    }
    turtle_ = Turtle2D::createFigure(*TurtleParentRectTrans);
    // The mascot stands in front of the question screen, and without this its box would catch taps
    // meant for what lies behind it.
    TurtleParentRectTrans->addComponent<ui::CanvasGroup>()->blocksRaycasts = false;

    // The bottom bar: start, or the result's close.
    BottomTrans = ui::UiFactory::node(root, "BottomTrans");
    {
        auto* rt = ui::RectTransform::of(BottomTrans);
        rt->setAnchors({0, 0}, {1, 0});
        rt->pivot = {0.5f, 0};
        rt->sizeDelta = {0, kBottomH};
    }
    NextButtonGO = ui::UiFactory::node(BottomTrans, "NextButtonGO");
    NextButton = wideButton(NextButtonGO, "NextButton", L::get("Challenge/Start"), kLeaf);
    NextButton->onClick.add(on(&WindowChallengeScript::StartRun));
    // The grey twin lies at the same spot and replaces the start button once a run begins, so the
    // bar does not stand empty while the countdown runs.
    ui::Button* grey = wideButton(NextButtonGO, "NextButtonGrey", L::get("Challenge/Start"), Color(0.75f, 0.74f, 0.7f));
    grey->interactable = false;
    NextButtonGrey = grey->node();
    CloseButtonGO = wideButton(BottomTrans, "CloseButtonGO", L::get("Challenge/Back"), kLeaf);
    CloseButtonGO->onClick.add(on(&WindowChallengeScript::CloseResult));
    for (Node* n : {NextButton->node(), NextButtonGrey, CloseButtonGO->node()})
        ui::RectTransform::of(n)->anchoredPosition = {0, 20};
}

void WindowChallengeScript::buildStartScreen(Node* root) {
    engine::Handle<WindowChallengeScript> self(this);
    StartScreenTrans = band(root, "StartScreenTrans", kHeaderH, kBottomH);
    ui::Image* card = ui::UiFactory::image(StartScreenTrans, "Background", kPaper);
    card->rectTransform()->stretch();

    Node* caption = ui::UiFactory::centredLabel(StartScreenTrans, "StartScreenTextGO", L::get("Challenge/StartCaption"),
                                                64, kInk, {0, 0}, {1100, 120})
                        ->node();
    {
        auto* rt = ui::RectTransform::of(caption);
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->anchoredPosition = {0, -40};
        caption->getComponent<ui::Label>()->bold = true;
    }
    StartScreenTextCG = caption->addComponent<ui::CanvasGroup>();

    ChallengeNumText = ui::UiFactory::centredLabel(StartScreenTrans, "ChallengeNumText", "", 96, kInk, {0, 0}, {900, 140});
    ChallengeNumText->bold = true;
    ChallengeNumText->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    ChallengeNumText->rectTransform()->anchoredPosition = {0, -190};
    SliderParent = ui::UiFactory::node(StartScreenTrans, "SliderParent");
    {
        auto* rt = ui::RectTransform::of(SliderParent);
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->sizeDelta = {1000, 140};
        rt->anchoredPosition = {0, -320};
    }
    slider_ = SliderStepperScript::build(SliderParent);
    // Slider changes go through ChangeNumber, which keeps number_, the count held by WordsService
    // and the label in step.
    slider_->onNumber = [self](int n) {
        if (self) self->ChangeNumber(n);
    };

    // The type pager: three pages, turned by a swipe or its two buttons.
    Node* pages = ui::UiFactory::node(StartScreenTrans, "QuestionTypePager");
    {
        auto* rt = ui::RectTransform::of(pages);
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->sizeDelta = {kPageW, kPageH};
        // The position is that of the pager's centre, so half its height is added to the offset:
        // -440 - 380 = -820 puts the top edge 440 below the top of the screen band.
        rt->anchoredPosition = {0, -440 - kPageH / 2};
    }
    ui::ScrollView* view = ui::UiFactory::scrollView(pages, "Horizontal Scroll Snap", {kPageW, kPageH});
    ui::RectTransform::of(view->node())->stretch();
    view->horizontal = true;
    view->vertical = false;
    view->getComponent<ui::Image>()->color = Color(1, 1, 1, 0);
    // The content hangs on the view's left edge and is three pages wide, 3000 units, with page i
    // starting at 1000 * i. Another page would need a change to this width, the three arrays, the
    // loop and the last index in pageChanged.
    ui::RectTransform* content = view->content.get();
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {kPageW * 3, 0};
    // The page order carries meaning: StartRun uses the page index as challengeType, so reordering
    // these arrays alone would show one type and start another.
    const char* sprites[3] = {"challenge/TypeMeaning", "challenge/TypeSpelling", "challenge/TypeBlank"};
    const char* titles[3] = {"Challenge/TypeMeaning", "Challenge/TypeSpelling", "Challenge/TypeBlank"};
    const char* notes[3] = {"Challenge/TypeMeaning_Info", "Challenge/TypeSpelling_Info", "Challenge/TypeBlank_Info"};
    for (int i = 0; i < 3; ++i) {
        Node* p = ui::UiFactory::node(content->node(), "Page_" + std::to_string(i));
        auto* rt = ui::RectTransform::of(p);
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->sizeDelta = {kPageW, 0};
        rt->anchoredPosition = {kPageW * float(i), 0};
        ui::Image* art = ui::UiFactory::image(p, "Art", Color::white(), {520, 420});
        art->setSprite(sprites[i]);
        art->raycastTarget = false;
        art->rectTransform()->anchoredPosition = {0, 130};
        ui::Label* t = ui::UiFactory::centredLabel(p, "Title", L::get(titles[i]), 70, kInk, {0, -160}, {900, 110});
        t->bold = true;
        ui::UiFactory::centredLabel(p, "Info", L::get(notes[i]), 44, Color(0.5f, 0.45f, 0.38f), {0, -270}, {900, 110})
            ->wordWrap = true;
    }
    pager_ = view->node()->addComponent<ui::SnapPager>();
    pager_->onPageChanged.add([self](int page) {
        if (self) self->pageChanged(page);
    });
    Button_PrevQuestionType = iconButton(pages, "Button_PrevQuestionType", "challenge/Prev", {0, 0.5f}, -40, 130, 120);
    Button_NextQuestionType = iconButton(pages, "Button_NextQuestionType", "challenge/Next", {1, 0.5f}, 40, 130, 120);
    Button_PrevQuestionType->onClick.add([self] {
        if (!self) return;
        SoundService::get().playClick();
        self->pager_->previousPage();
    });
    Button_NextQuestionType->onClick.add([self] {
        if (!self) return;
        SoundService::get().playClick();
        self->pager_->nextPage();
    });

    // Challenge (on) or practice (off).
    Toggle_Challenge = ui::UiFactory::toggle(StartScreenTrans, "Toggle_Challenge", L::get("Challenge/ModeChallenge"),
                                             {900, 110});
    {
        auto* rt = ui::RectTransform::of(Toggle_Challenge->node());
        rt->setAnchors({0.5f, 0}, {0.5f, 0});
        rt->anchoredPosition = {0, 90};
        // The toggle's own label doubles as the mode text. It is found by child name and may stay
        // null, so each later use tests it.
        if (Node* l = Toggle_Challenge->node()->find("Label")) ModeText = l->getComponent<ui::Label>();
    }
    // The field follows the toggle only through its changes, so both start as one.
    Toggle_Challenge->setIsOnWithoutNotify(isChallenge);
    // StartRun hands isChallenge to the quiz through OpenChallengeGO, so the mode has to be chosen
    // before the start button is pressed.
    Toggle_Challenge->onValueChanged.add([self](bool isOn) {
        if (!self) return;
        SoundService::get().playClick();
        self->isChallenge = isOn;
        if (self->ModeText)
            self->ModeText->setText(L::get(isOn ? "Challenge/ModeChallenge" : "Challenge/ModePractice"));
    });

    // The countdown over the start screen.
    Node* cd = ui::UiFactory::node(root, "CG_CountDownParentText");
    ui::RectTransform::of(cd)->stretch(0, kBottomH, 0, kHeaderH);
    CG_CountDownParentText = cd->addComponent<ui::CanvasGroup>();
    CG_CountDownParentText->blocksRaycasts = false;
    ui::Image* veil = ui::UiFactory::image(cd, "Veil", Color(kPaper.r, kPaper.g, kPaper.b, 0.92f));
    veil->rectTransform()->stretch();
    veil->raycastTarget = false;
    ui::Image* badge = ui::UiFactory::image(cd, "Badge", Color::white(), {560, 560});
    badge->setSprite("challenge/CountdownBadge");
    badge->raycastTarget = false;
    CountDownText = ui::UiFactory::centredLabel(badge->node(), "CountDownText", "", 230, Color::white(), {0, 10},
                                                {560, 400});
    CountDownText->bold = true;
    // The last step shows a word where the others show one digit. Auto size lets it shrink to fit
    // the 560 wide box, with the digits' 230 as the upper limit.
    CountDownText->autoSize = true;
    CountDownText->maxSize = 230;
}

void WindowChallengeScript::buildResultScreen(Node* root) {
    engine::Handle<WindowChallengeScript> self(this);
    ResultTrans = band(root, "ResultTrans", kHeaderH, kBottomH);
    ui::Image* bg = ui::UiFactory::image(ResultTrans, "Background", kPaper);
    bg->rectTransform()->stretch();

    // The word list under the title block, covered until the block has moved up.
    ui::ScrollView* sv = ui::UiFactory::scrollView(ResultTrans, "WordList", {1160, 1400});
    // The top inset of 320 leaves room for the title block, which closingAnimation shrinks to a
    // height of 300.
    ui::RectTransform::of(sv->node())->stretch(40, 0, 40, 320);
    sv->getComponent<ui::Image>()->color = Color(1, 1, 1, 0);
    list_ = sv->node()->addComponent<ui::RecyclingList>();
    list_->spacing = 0;
    list_->addTemplate(WordLilstItemScript::kTemplate,
                       [](Node* parent) { return WordLilstItemScript::build(parent, 1000); });
    // The source reads questionPassedList at bind time and holds no rows of its own, so ShowResult
    // only has to set the count for a new run's words to appear.
    ui::RecyclingList::Source src;
    src.templateFor = [](int) { return std::string(WordLilstItemScript::kTemplate); };
    src.heightFor = [](int) { return WordLilstItemScript::kHeight; };
    src.bind = [self](Node* row, int i) {
        // The rows of the answered list, by position; nothing past its end.
        if (!self || i < 0 || i >= int(self->questionPassedList.size())) return;
        auto* item = row->getComponent<WordLilstItemScript>();
        // The row gets a plain pointer. The share held by questionPassedList keeps the record
        // alive, so the list must not be cleared while its rows are in use.
        item->SetItemData(self->questionPassedList[size_t(i)].get(), i, kFromResult);
        item->onTap = [self](Data_EnglishContent& word) {
            if (self) self->ForDetailWindow(true, word.id);
        };
    };
    list_->setSource(src);
    // The cover has the background's colour and lies over the list, so fading it out looks like
    // the words fading in. It starts at 300, just above the list's top at 320.
    Img_WordListCover = ui::UiFactory::image(ResultTrans, "Img_WordListCover", kPaper);
    Img_WordListCover->rectTransform()->stretch(0, 0, 0, 300);
    Img_WordListCover->raycastTarget = false;

    NoAnswerGO = ui::UiFactory::centredLabel(ResultTrans, "NoAnswerGO", L::get("Challenge/NoAnswer"), 56,
                                             Color(0.5f, 0.45f, 0.38f), {0, -200}, {1000, 140})
                     ->node();
    NoAnswerCG = NoAnswerGO->addComponent<ui::CanvasGroup>();

    // The title block: full height while the result comes in, then up to the top.
    RectTrans_ResultTextAndStars = ui::UiFactory::node(ResultTrans, "RectTrans_ResultTextAndStars");
    {
        auto* rt = ui::RectTransform::of(RectTrans_ResultTextAndStars);
        rt->setAnchors({0, 1}, {1, 1});
        rt->pivot = {0.5f, 1};
        // With the pivot on the top edge, the centre of a block 1850 high lies 925 below the top,
        // near mid-screen. Shrinking the height to 300 brings that centre to 150, which carries
        // the title and stars upwards without moving them on their own.
        rt->sizeDelta = {0, 1850};
    }
    Trans_ResultTextAndStarsInside = ui::UiFactory::node(RectTrans_ResultTextAndStars, "Trans_ResultTextAndStarsInside");
    ui::RectTransform::of(Trans_ResultTextAndStarsInside)->sizeDelta = {1100, 300};
    ResultTitleText = ui::UiFactory::centredLabel(Trans_ResultTextAndStarsInside, "ResultTitleText", "", 96, kInk,
                                                  {0, 70}, {1000, 140});
    ResultTitleText->bold = true;
    ResultScoreText = ui::UiFactory::centredLabel(Trans_ResultTextAndStarsInside, "ResultScoreText", "", 56, kInk,
                                                  {0, -60}, {1000, 160});
    StarsParentGO = ui::UiFactory::node(Trans_ResultTextAndStarsInside, "StarsParentGO");
    ui::RectTransform::of(StarsParentGO)->anchoredPosition = {0, 200};
    for (size_t i = 0; i < 3; ++i) {
        // The x values are -150, 0 and 150, and the middle star sits 20 higher. The empty slot is
        // drawn first and stays visible, while ShowResult switches the filled star over it on or
        // off.
        const float x = -150 + 150.0f * float(i);
        ui::Image* slot = ui::UiFactory::image(StarsParentGO, "StarSlot_" + std::to_string(i), Color::white(), {140, 140});
        slot->setSprite("challenge/StarEmpty");
        slot->raycastTarget = false;
        slot->rectTransform()->anchoredPosition = {x, i == 1 ? 20.0f : 0.0f};
        ui::Image* star = ui::UiFactory::image(StarsParentGO, "StarsGO_" + std::to_string(i), Color::white(), {140, 140});
        star->setSprite("challenge/Star");
        star->raycastTarget = false;
        star->rectTransform()->anchoredPosition = {x, i == 1 ? 20.0f : 0.0f};
        StarsGO[i] = star->node();
    }
}

void WindowChallengeScript::start() {
    const int n = listSize();
    // The panel opens with the whole list chosen. The slider appears only when the list is longer
    // than its minimum, since otherwise there is no smaller number to pick.
    ChangeNumber(n);
    SliderParent->setActive(n > SliderStepperScript::kMinimum);
    if (n > SliderStepperScript::kMinimum) slider_->Setup(n);
    ResetComponent();
    const float W = screenWidth();
    setX(StartScreenTrans, 0);
    // Screens still to come wait one screen width to the right, and the slides later bring them to
    // x = 0.
    setX(ResultTrans, W);
    ResultTrans->setActive(false);
    setX(QuestionsTrans, W);
    ui::RectTransform::of(BottomTrans)->anchoredPosition.y = 0;
    BottomTrans->setActive(true);
    // The pager has reported no change yet, so the arrows are set for the first page by hand.
    pageChanged(0);
    typeA_->node()->setActive(false);
    if (typeCNode_) typeCNode_->setActive(false);
    if (ModeText) ModeText->setText(L::get(isChallenge ? "Challenge/ModeChallenge" : "Challenge/ModePractice"));
    MusicToggle->node()->setActive(GameManager::openMusic);
    // The picture is drawn from the current flag because the setting can differ from the sprite
    // given in buildLayout.
    drawMusic();
    // The panel silences music only when it is on in general but off for challenges. closeButton
    // tests the same pair of flags before raising it again, so the two conditions must stay alike.
    if (GameManager::openMusic && !GameManager::challengeMusic)
        after(0.1, [] { SoundService::get().fadeMusic(0.0f, 0.2f); });
}

// The flag itself is passed along with its key, and the picture is drawn from the flag afterwards,
// so drawMusic has to come second.
void WindowChallengeScript::musicToggled(bool on) {
    CourseFlow::SetSessionMusic("challengeMusic", GameManager::challengeMusic, on);
    drawMusic();
}

void WindowChallengeScript::drawMusic() {
    MusicToggle->node()->getComponent<ui::Image>()->setSprite(GameManager::challengeMusic ? "challenge/Music"
                                                                                          : "challenge/MusicOff");
}

// A negative number becomes 0, which SelectQuestion relies on when it casts number_ to size_t; a
// negative value would turn into a huge count there.
void WindowChallengeScript::ChangeNumber(int n) {
    number_ = std::max(0, n);
    WordsService::get().setChallengeNumber(number_);
    ChallengeNumText->setText(ChallengeResult::CountText(number_, listSize(), term));
}

// The end pages lose the arrow that would lead past them; 2 is the last index of the three pages
// built in buildStartScreen.
void WindowChallengeScript::pageChanged(int page) {
    Button_PrevQuestionType->node()->setActive(page != 0);
    Button_NextQuestionType->node()->setActive(page != 2);
}

// Used by start() and again by CloseResult to undo what a run moved, faded or hid. Tweens are
// killed before the values are set, because one still running would overwrite them. It does not
// touch running_ or the question maps, and leaves the x of the start and result screens to its
// callers.
void WindowChallengeScript::ResetComponent() {
    NextButton->interactable = true;
    NextButtonGO->setActive(true);
    NextButton->node()->setActive(true);
    NextButtonGrey->setActive(false);
    CloseButtonGO->node()->setActive(false);
    CloseButtonGO_top->node()->setActive(true);
    CloseButton_X->node()->setActive(false);
    engine::killTweens(CG_CountDownParentText->node());
    CG_CountDownParentText->node()->setActive(false);
    CountDownText->setText("");
    engine::killTweens(StartScreenTextCG->node());
    StartScreenTextCG->alpha = 1;
    StartScreenTextCG->node()->setActive(true);
    setX(QuestionsTrans, screenWidth());
    engine::killTweens(TurtleParentRectTrans);
    ui::RectTransform::of(TurtleParentRectTrans)->anchoredPosition.y = kMascotDown;
    TurtleParentRectTrans->setActive(true);
    engine::killTweens(Img_WordListCover->node());
    Img_WordListCover->color.a = 1;
    Img_WordListCover->node()->setActive(true);
    engine::killTweens(NoAnswerCG->node());
    NoAnswerCG->alpha = 0;
    NoAnswerGO->setActive(false);
    engine::killTweens(RectTrans_ResultTextAndStars);
    engine::killTweens(Trans_ResultTextAndStarsInside);
    auto* block = ui::RectTransform::of(RectTrans_ResultTextAndStars);
    block->anchoredPosition.y = 0;
    block->sizeDelta = {0, 1850};
    // The scale of 1.5 and the height of 1850 are the starting values for closingAnimation, which
    // ends at 1 and 300.
    Trans_ResultTextAndStarsInside->localScale = {1.5f, 1.5f, 1};
    list_->node()->setActive(true);
}

// Asks the word book first, so a word held there does not get a second record, then loaded_, then
// the database. An id the database lacks goes into missing_, so asking again costs no query.
// SelectQuestion clears neither container, so both carry over from run to run. A null result means
// the word cannot be had.
std::shared_ptr<Data_EnglishContent> WindowChallengeScript::lookup(int id) {
    if (WordRef w = WordsService::get().wordBookRecord(id)) return w;
    if (auto it = loaded_.find(id); it != loaded_.end()) return it->second;
    if (id < 0 || missing_.count(id)) return nullptr;
    auto one = DataBaseScript::GetEnglishContentWithId(std::to_string(id));
    if (!one) {
        missing_.insert(id);
        return nullptr;
    }
    auto rec = std::make_shared<Data_EnglishContent>(std::move(*one));
    loaded_[id] = rec;
    return rec;
}

void WindowChallengeScript::prefetch(const std::vector<int>& ids) {
    // One batch for the words the book does not hold, rather than a query each.
    std::vector<std::string> wanted;
    for (int id : ids)
        if (id >= 0 && !missing_.count(id) && !loaded_.count(id) && !WordsService::get().wordBookRecord(id))
            wanted.push_back(std::to_string(id));
    if (wanted.empty()) return;
    DataBaseScript::WordMap found;
    DataBaseScript::AppendEnglishContents(wanted, found);
    // The texts were made from ids just above, so stoi cannot fail on them. An id that was asked
    // for but not found is marked missing, which spares lookup a query of its own.
    for (const auto& text : wanted) {
        const int id = std::stoi(text);
        // The map found lives only for this call, so the record is copied into shared ownership
        // before the map goes.
        if (Data_EnglishContent* w = found.find(id)) loaded_[id] = std::make_shared<Data_EnglishContent>(*w);
        else missing_.insert(id);
    }
}

// Draws up to number_ questions and fills the maps read through record, errorIds and errorTexts.
// It needs challengeType set beforehand and must finish before the quiz's InitData. The prefetch
// calls only save time: lookup would fetch the same words one at a time.
void WindowChallengeScript::SelectQuestion() {
    // The sentence table is loaded on the first run of this type and reused by later ones.
    if (isSentenceBlank() && blanks_.empty()) DataBaseScript::GetSentenceBlank(blanks_);
    WordRefs* words = WordsService::get().challengeWords();
    std::vector<int> ids;
    if (words) {
        // This shuffles the list held by WordsService and not a copy, so its other readers see the
        // new order too.
        ExtensionMethods::Shuffle(*words);
        ids.reserve(words->size());
        for (const auto& w : *words)
            if (w) ids.push_back(w->id);
    }
    // Results of the previous run go before the draw. A leftover in questionPassedList would be
    // counted and listed by the next ShowResult.
    questionKeyList.clear();
    questionErrorKeyMapping.clear();
    questionErrorTextMapping.clear();
    questionPassedList.clear();
    questionAnswerDict.clear();

    if (challengeType == ChallengeDraw::kMeaning) {
        // The plots of the words first asked, in one batch.
        std::vector<int> mates;
        // Integer division finds the group of ten an id belongs to: 57 / 10 * 10 = 50, so the ids
        // 50 to 59 are fetched together.
        for (size_t i = 0; i < ids.size() && i < size_t(number_); ++i)
            for (int d = 0; d < 10; ++d) mates.push_back(ids[i] / 10 * 10 + d);
        prefetch(mates);
    }
    // The callbacks capture this, which is fine because draw is a local and goes when this method
    // returns.
    ChallengeDraw draw;
    draw.meaning = [this](int id) -> std::optional<std::string> {
        auto w = lookup(id);
        if (!w) return std::nullopt;
        // An empty choice text is treated like a missing record, so the draw does not receive a
        // blank meaning as if it were usable.
        std::string text = w->choice();
        if (text.empty()) return std::nullopt;
        return text;
    };
    draw.blankRow = [this](int id) -> const Data_SentenceBlank* { return blanks_.find(id); };
    draw.blankAnswer = [this](int id) {
        auto w = lookup(id);
        if (!w) return std::string();
        std::array<std::string, 2> vals;
        // The call fills two values and the first serves as the answer. A word without a record
        // gives an empty answer.
        w->ProcessSentenceBlank(vals);
        return vals[0];
    };
    ChallengeDraw::Run run = draw.draw(challengeType, ids, number_);
    // Fewer questions than asked for is a normal outcome: it is logged and the run goes on with
    // what there is.
    if (int(run.questionKey.size()) < number_)
        engine::Log::tagged(engine::LogLevel::Info, "Challenge",
                            std::to_string(run.questionKey.size()) + " of " + std::to_string(number_) +
                                " questions could be made from the list");
    questionKeyList = std::move(run.questionKey);
    questionErrorKeyMapping = std::move(run.errorIds);
    questionErrorTextMapping = std::move(run.errorTexts);
    // Three members of run have been moved out by now, but ids has not and is still whole.
    // Fetching its words in one batch lets the loop below find them without single queries.
    prefetch(std::vector<int>(run.ids.begin(), run.ids.end()));
    for (int id : run.ids)
        if (auto w = lookup(id)) questionAnswerDict[id] = w;
}

// Knows only the words of the current run. An unknown id gives null, which AddToQuestionPassedList
// and openWordDetail take as nothing to do.
std::shared_ptr<Data_EnglishContent> WindowChallengeScript::record(int id) {
    auto it = questionAnswerDict.find(id);
    return it == questionAnswerDict.end() ? nullptr : it->second;
}

// A question with no wrong ids on record gives -1 twice; errorTexts answers the same case with two
// empty strings.
std::array<int, 2> WindowChallengeScript::errorIds(int id) const {
    auto it = questionErrorKeyMapping.find(id);
    return it == questionErrorKeyMapping.end() ? std::array<int, 2>{-1, -1} : it->second;
}

std::array<std::string, 2> WindowChallengeScript::errorTexts(int id) const {
    auto it = questionErrorTextMapping.find(id);
    return it == questionErrorTextMapping.end() ? std::array<std::string, 2>{} : it->second;
}

// Returns null for a type that belongs to neither quiz, so callers test the result before using
// it.
ChallengeQuiz* WindowChallengeScript::activeQuiz() const {
    if (isTypeA()) return typeA_;
    if (isTypeC()) return typeC_;
    return nullptr;
}

// Both quizzes stay built and only the chosen one is active. InitData prepares it while the
// question screen is still parked to the right; the questions begin with SetUpQuestionSet in the
// last countdown step.
void WindowChallengeScript::OpenChallengeGO() {
    typeA_->node()->setActive(isTypeA());
    if (typeCNode_) typeCNode_->setActive(isTypeC());
    if (ChallengeQuiz* q = activeQuiz()) q->InitData(isChallenge, isSentenceBlank());
}

// The flag is set before any other work, so a second press during the countdown returns at once.
// The page is read once here, and turning the pager afterwards does not change the run. Questions
// are selected before the quiz is opened because it may read them as soon as it is initialised.
void WindowChallengeScript::StartRun() {
    if (running_) return;
    running_ = true;
    SoundService::get().playClick();
    challengeType = pager_->currentPage();
    SelectQuestion();
    OpenChallengeGO();
    NextButton->interactable = false;
    NextButton->node()->setActive(false);
    NextButtonGrey->setActive(true);
    countDown(0);
}

// The same label serves the whole countdown, so tweens left from the previous text are killed
// first. Digits shrink from 1.5 to 1; the last text shrinks from 0.8 to 0.5 and fades in more
// slowly.
void WindowChallengeScript::showCount(const std::string& text, bool last) {
    engine::killTweens(CountDownText->node());
    CountDownText->setText(text);
    CountDownText->color.a = 0;
    if (last) {
        tween(ui::tweenAlpha(CountDownText, 1, 0.4f)).setDelay(0.1f);
        CountDownText->node()->localScale = {0.8f, 0.8f, 1};
        tween(engine::tweenScale(CountDownText->node(), 0.5f, 0.2f));
        SoundService::get().playEffect("countdown2", 1);
    } else {
        tween(ui::tweenAlpha(CountDownText, 1, 0.2f));
        CountDownText->node()->localScale = {1.5f, 1.5f, 1};
        tween(engine::tweenScale(CountDownText->node(), 1, 0.2f));
        SoundService::get().playEffect("countdown1", 1);
    }
}

// Works as a chain of steps. Steps 0 to 2 show 3, 2 and 1 and reach the delayed call at the end,
// which starts the next step a second later. Step 3 returns early and passes on to step 4 when the
// bottom bar has sunk, so the questions begin to slide in about 3 * 1.0 + 0.7 = 3.7 seconds after
// the start.
void WindowChallengeScript::countDown(int step) {
    switch (step) {
        case 0: {
            CountDownText->setText("");
            CG_CountDownParentText->alpha = 0;
            CG_CountDownParentText->node()->setActive(true);
            tween(ui::tweenAlpha(CG_CountDownParentText, 1, 0.2f));
            tween(ui::tweenAlpha(StartScreenTextCG, 0, 0.1f)).onComplete([this] {
                StartScreenTextCG->node()->setActive(false);
            });
            // The close button goes as soon as the countdown begins, and the quit button appears
            // only when the question screen has arrived, so the header offers no way out in
            // between.
            CloseButtonGO_top->node()->setActive(false);
            showCount("3", false);
            break;
        }
        case 1: showCount("2", false); break;
        case 2: showCount("1", false); break;
        case 3: {
            showCount(term("開始"), true);
            auto* rt = ui::RectTransform::of(TurtleParentRectTrans);
            rt->anchoredPosition.y = kMascotDown;
            tween(ui::tweenAnchoredY(rt, 0, 0.5f)).setEase(Ease::OutBack);
            after(0.2, [this] { turtle_->setTrigger("Drop"); });
            after(0.7, [this] { turtle_->setTrigger("Idle01"); });
            // The bar is 300 high with its pivot at the bottom, so -350 takes it fully below the
            // edge. Its completion, not a timer, starts step 4.
            tween(ui::tweenAnchoredY(ui::RectTransform::of(BottomTrans), -350, 0.7f)).onComplete([this] {
                countDown(4);
            });
            return;
        }
        case 4: {
            const float W = screenWidth();
            CG_CountDownParentText->node()->setActive(false);
            // Both screens travel one width in the same 0.35 seconds, so the questions push the
            // start screen out with no gap between them.
            tween(ui::tweenAnchoredX(ui::RectTransform::of(StartScreenTrans), -W, 0.35f)).onComplete([this] {
                StartScreenTrans->setActive(false);
            });
            tween(ui::tweenAnchoredX(ui::RectTransform::of(QuestionsTrans), 0, 0.35f)).onComplete([this] {
                // The run may have ended while the screen was still sliding. ShowResult has hidden
                // this button by then, and the test keeps it from coming back.
                if (running_) CloseButton_X->node()->setActive(true);
            });
            // The quiz is started together with the slide, not after it.
            if (ChallengeQuiz* q = activeQuiz()) q->SetUpQuestionSet();
            return;
        }
        default: return;
    }
    after(1.0, [this, step] { countDown(step + 1); });
}

// An id that is not part of the run is ignored. The list shares its record with
// questionAnswerDict, so marks set on the record during the run are the ones the result counts and
// shows.
void WindowChallengeScript::AddToQuestionPassedList(int id) {
    auto w = record(id);
    if (!w) return;
    ChallengeResult::Place(questionPassedList, std::move(w));
}

// Ends the run. Clearing running_ at the top makes a second call return at once, so the counts and
// the closing animation happen once per run. The answered words must already be in
// questionPassedList, because the counts are taken from it here.
void WindowChallengeScript::ShowResult(bool challenge, bool isStop, int starNum) {
    if (!running_) return;
    running_ = false;
    CloseButton_X->node()->setActive(false);
    NextButtonGO->setActive(false);
    CloseButtonGO->node()->setActive(true);
    Img_WordListCover->color.a = 1;
    Img_WordListCover->node()->setActive(true);

    const ChallengeResult::Counts counts = ChallengeResult::Count(questionPassedList);
    const ChallengeResult::Title title = ChallengeResult::TitleFor(challenge, isStop, starNum);
    ResultTitleText->setText(ChallengeResult::TitleText(title, term));
    ResultScoreText->setText(ChallengeResult::ScoreText(challenge, isTypeC(), counts, L::currentLanguage(), term));
    // The stars follow the title that TitleFor chose, not starNum directly. With title.stars at 2,
    // the indexes 0 and 1 are lit and the third slot stays empty.
    StarsParentGO->setActive(title.stars > 0);
    for (size_t i = 0; i < 3; ++i) StarsGO[i]->setActive(int(i) < title.stars);
    NoAnswerGO->setActive(isStop && counts.answered == 0);
    // With nothing answered the list is hidden instead of being given a count of 0; ResetComponent
    // switches it on again.
    if (counts.answered == 0) {
        list_->node()->setActive(false);
    } else {
        list_->node()->setActive(true);
        list_->setCount(counts.answered);
        // The list object is reused between runs and may still be scrolled down from the last one.
        list_->jumpTo(0);
    }

    const float W = screenWidth();
    ResultTrans->setActive(true);
    slide(QuestionsTrans, -W);
    // A finished practice counts as won whatever the score, while a challenge needs at least one
    // star. A stopped run is not won in either mode.
    const bool won = !isStop && (challenge ? starNum > 0 : true);
    tween(ui::tweenAnchoredX(ui::RectTransform::of(ResultTrans), 0, 0.35f)).onComplete([this, challenge, isStop, won] {
        // The bar is still at -350 from the countdown, so it is switched on out of sight and
        // closingAnimation raises it.
        BottomTrans->setActive(true);
        closingAnimation(challenge, isStop, won);
    });
}

void WindowChallengeScript::closingAnimation(bool challenge, bool isStop, bool won) {
    // The first value is the wait before the title block moves up, the second the wait before the
    // list is uncovered. They stay 0.5 apart in each case (0.7 and 1.2, 1.0 and 1.5, 1.1 and 1.6),
    // which is how long the block's move takes, so the words appear as it arrives.
    float d = 0.7f;
    float cover = 1.2f;
    if (isStop) {
        turtle_->face()->ShowEyes("surprise1", "surprise1");
    } else if (won) {
        SoundService::get().playEffect("success", 0.65f);
        turtle_->setTrigger("Horray03");
        d = challenge ? 1.1f : 1.0f;
        cover = challenge ? 1.6f : 1.5f;
    } else {
        turtle_->WrongEffect(true);
        after(1.0, [this] { turtle_->setTrigger("Idle01"); });
    }
    auto* bottom = ui::RectTransform::of(BottomTrans);
    after(d, [this, bottom] {
        bottom->anchoredPosition.y = -350;
        tween(ui::tweenAnchoredY(bottom, 0, 0.4f)).setDelay(0.2f).setEase(Ease::OutBack);
        // The mascot makes way as the result's close button rises. It is switched off once it is
        // down, and ResetComponent activates it for the next run.
        tween(ui::tweenAnchoredY(ui::RectTransform::of(TurtleParentRectTrans), -350, 0.5f)).onComplete([this] {
            TurtleParentRectTrans->setActive(false);
        });
        auto* block = ui::RectTransform::of(RectTrans_ResultTextAndStars);
        block->anchoredPosition.y = 0;
        // Height and scale change over the same half second, so the title shrinks to normal size
        // while it travels up.
        tween(ui::tweenSizeDelta(block, {0, 300}, 0.5f));
        tween(engine::tweenScale(Trans_ResultTextAndStarsInside, 1, 0.5f));
    });
    tween(ui::tweenAlpha(Img_WordListCover, 0, 0.5f)).setDelay(cover).onComplete([this] {
        Img_WordListCover->node()->setActive(false);
    });
    // This fade runs for a stopped run even when words were answered, but it shows only if
    // ShowResult has activated the node, which needs an answered count of 0.
    if (isStop) tween(ui::tweenAlpha(NoAnswerCG, 1, 0.5f)).setDelay(1.2f);
}

// Returns to the start screen with the slides reversed. The hub stays blocked until the result
// screen is out, so the block set here must be matched by the one lifted in the callback.
void WindowChallengeScript::CloseResult() {
    SoundService::get().playClick();
    block(true);
    if (const WordRefs* words = WordsService::get().challengeWords())
        for (const auto& w : *words)
            if (w) w->is_peek = w->is_incorrect = w->is_unsure = false;
    // The run can hold records that are not in the challenge list, such as those from loaded_.
    // That cache outlives the run, so marks left on them would show up again the next time the
    // word is asked.
    for (auto& [id, w] : questionAnswerDict) w->is_peek = w->is_incorrect = w->is_unsure = false;
    ResetComponent();
    const float W = screenWidth();
    // The start screen was switched off at -W by the countdown, so it has to be active again
    // before it slides back to 0.
    StartScreenTrans->setActive(true);
    slide(StartScreenTrans, 0);
    tween(ui::tweenAnchoredX(ui::RectTransform::of(ResultTrans), W, 0.35f)).onComplete([this] {
        ResultTrans->setActive(false);
        block(false);
    });
}

void WindowChallengeScript::closeButton() {
    SoundService::get().playClick();
    // Music the panel silenced comes back to the word book's level.
    if (GameManager::openMusic && !GameManager::challengeMusic) SoundService::get().fadeMusic(0.3f, 0.2f);
    WordsService::get().challengeClosed();
    HubService::get().closeTopRight();
}

// Only asks, and the run goes on until QuitChallenge is called. The argument tells the hub the
// mode: 1 for a challenge, 2 for practice.
void WindowChallengeScript::quitButton() {
    SoundService::get().playClick();
    HubService::get().openSureToQuit(isChallenge ? 1 : 2);
}

// The flag running_ is already true during the countdown, so the quiz can receive this after
// InitData but before SetUpQuestionSet.
void WindowChallengeScript::PauseOrResumeChallenge(bool isPause) {
    if (!running_) return;
    if (ChallengeQuiz* q = activeQuiz()) q->PauseOrResumeDo(isPause);
}

// The flag is left set on purpose: ShowResult ignores calls once it is false, so clearing it here
// would lose the result screen.
void WindowChallengeScript::QuitChallenge() {
    if (!running_) return;
    if (ChallengeQuiz* q = activeQuiz()) q->QuitDo();
}

// Only the Challenge_TypeA quiz takes reports; for the spelling quiz the call does nothing.
void WindowChallengeScript::ReportQuestion() {
    if (isTypeA()) typeA_->SureToReport();
}

// Serves both directions. Opening passes a copy of the answered list, so the detail window has its
// own sequence but shares the records. When it closes, the callback comes back with false and the
// visible rows are bound again to show what was changed on those records.
void WindowChallengeScript::ForDetailWindow(bool isOpen, int32_t startId) {
    if (!isOpen) {
        list_->refreshVisible();
        return;
    }
    engine::Handle<WindowChallengeScript> self(this);
    WordsService::get().openWordDetail(std::make_shared<const WordRefs>(questionPassedList), startId, kFromResult, [self] {
        if (self) self->ForDetailWindow(false);
    });
}

// Opens a single word in the middle of a run, as a list of one. It has its own close callback
// because the quiz has to be told, while the result list is not on screen yet.
void WindowChallengeScript::openWordDetail(int id) {
    auto w = record(id);
    if (!w) return;
    engine::Handle<WindowChallengeScript> self(this);
    WordsService::get().openWordDetail(std::make_shared<const WordRefs>(WordRefs{w}), id, kFromTypeA, [self] {
        if (self) self->ForDetailWindowTypeAClose();
    });
}

// Goes through activeQuiz, so the notice reaches whichever quiz is running and is dropped when the
// type has none.
void WindowChallengeScript::ForDetailWindowTypeAClose() {
    if (ChallengeQuiz* q = activeQuiz()) q->ForDetailWindow();
}
