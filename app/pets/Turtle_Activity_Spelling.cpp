/*
 * Lays out and runs a spelling round for the pet's word. OnOpen resets the views, makes the word
 * and passes it to SetUpQuestion, which fills the meaning, sound, star and letter keys. The
 * question reports back through onChecked: a wrong answer brings up the restart button, which lays
 * the same word out again, and a right one plays the result and then calls Won. Without a word,
 * the no-question text replaces the round.
 */
#include "app/pets/Turtle_Activity_Spelling.h"

#include "app/core/Data_Pet.h"
#include "app/core/ExtensionMethods.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/learning/Check_Multiple_Script.h"
#include "app/learning/SpellingQuestion.h"
#include "app/learning/SpellingRules.h"
#include "app/pets/ActivityLayout.h"
#include "app/pets/ActivityTurtle.h"
#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButtonView.h"
#include "app/sound/SoundService.h"
#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Node;
namespace ui = engine::ui;
using L = engine::Localization;

namespace {
// Shared width of the meaning group and the question; the star's offset and the text's width are
// derived from it.
constexpr float kWidth = 1000;

// Placed `y` below the window's top edge.
void fromTop(Node* n, float y, engine::Vec2 size, float x = 0) {
    // Anchors and pivot all sit at the top centre, so y counts downwards to the node's own top
    // edge and x is measured from the middle. A y of 520 becomes an anchored y of -520.
    auto* rt = ui::RectTransform::of(n);
    rt->setAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = size;
    rt->anchoredPosition = {x, -y};
}
}  // namespace

engine::Node* Turtle_Activity_Spelling::build(Node* parent) {
    auto* a = TurtleActivity::create<Turtle_Activity_Spelling>(parent, kKey, "ObjectInScene/拼字龜");
    a->buildLayout();
    return a->node();
}

void Turtle_Activity_Spelling::buildLayout() {
    // Under the turtle: the star, the speaker and the meaning; then the cells and the keys.
    ChineseGO = ui::UiFactory::node(GAME, "ChineseGO");
    // The group covers 520 to 810 below the top edge, which leaves 10 units before the question at
    // 820. A change to its height has to move the question too.
    fromTop(ChineseGO, 520, {kWidth, 290});
    check_Multiple_Script = Check_Multiple_Script::build(ChineseGO, "Check_Multiple_Script", 110);
    // The centre lands at x = -500 + 70 = -430, so the 110-wide star starts 15 units inside the
    // group's left edge.
    fromTop(check_Multiple_Script->node(), 10, {110, 110}, -kWidth / 2 + 70);
    soundButton = SoundButtonView::build(ChineseGO, "SoundButtonParent");
    fromTop(soundButton->node(), 0, {130, 130});
    chineseAndPartScript = ActivityLayout::Text(ChineseGO, "ChineseAndPart", 58, {0, 0}, {kWidth - 60, 150});
    fromTop(chineseAndPartScript->node(), 135, {kWidth - 60, 150});

    question = SpellingQuestion::build(GAME, kWidth);
    fromTop(question->node(), 820, {kWidth, 0});
    question->onChecked = [this](bool right) { Checked(right); };

    RestartButton = bottomButton(panel(), "RestartButton", "Activity/Restart", Color(0.96f, 0.62f, 0.14f));
    // Checked and Restart fade the button through this group and fetch it without a null check, so
    // it has to be added here.
    RestartButton->node()->addComponent<ui::CanvasGroup>();
    RestartButton->onClick.add([this] {
        SoundService::get().playClick();
        Restart();
    });
    NoQuestionText = ActivityLayout::NoQuestion(GAME);

    CorrectGO = ui::UiFactory::node(panel(), "CorrectGO");
    ui::RectTransform::of(CorrectGO)->anchoredPosition = {0, -560};
    CorrectCG = CorrectGO->addComponent<ui::CanvasGroup>();
    ui::Label* correct = ActivityLayout::Text(CorrectGO, "CorrectText", 76, {0, 0}, {900, 140});
    correct->bold = true;
    correct->setText(L::get("Activity/Correct"));
    CorrectGO->setActive(false);
    WinGO = CorrectGO;

    info = TurtleInfoPanel::build(panel());
}

void Turtle_Activity_Spelling::OnOpen() {
    CorrectGO->setActive(false);
    CorrectCG->alpha = 0;
    GAME->setActive(true);
    RestartButton->node()->setActive(false);
    info.Reset(L::get("Activity/ChalangeSpell"));
    PopTurtleIn();
    Data_Pet* p = pet();
    // word_ is empty when there is no pet or when Make yields no word; both cases end in
    // NoQuestion below.
    word_ = p ? SpellingWord::Make(*p) : std::nullopt;
    NoQuestionText->node()->setActive(false);
    ChineseGO->setActive(bool(word_));
    question->node()->setActive(bool(word_));
    if (!word_) return NoQuestion(NoQuestionText->node());
    SetUpQuestion();
    if (is_win) return;
    after(0.4, [this] {
        // The inner button is tested when the delay ends, not when it is scheduled.
        if (soundButton->soundButton) soundButton->soundButton->PlaySoundDo(false, false);
    });
}

void Turtle_Activity_Spelling::SetUpQuestion() {
    if (!word_) return;
    turtle->PlayAnim("Idle1");
    turtle->ShowEyes("smile");
    const Data_EnglishContent& w = word_->word;
    const std::string pos = w.one_pos();
    // A part of speech goes in front in grey, followed by a space and the meaning; when it is
    // empty, the tags and the space are left out as well.
    chineseAndPartScript->setText(pos.empty() ? w.choice() : "<color=#8a8f8aff>" + pos + "</color> " + w.choice());
    LocaleFontApplier::ApplyFont(chineseAndPartScript);
    soundButton->InitData(w, false, false);
    // Init receives a raw pointer, so record_ keeps the copy alive for the star. Replacing record_
    // gives up the previous copy, which is why Init has to follow with the new pointer. The star
    // works on this copy, not on word_ itself.
    record_ = std::make_shared<Data_EnglishContent>(w);
    check_Multiple_Script->Init(record_.get());
    // Shuffle reorders in place, so it works on a local copy of the table. Each restart therefore
    // offers the letters in a new order while the word and its mask stay the same.
    std::u32string table(SpellingRules::kTable);
    ExtensionMethods::Shuffle(table);
    question->SetUp(word_->letters, word_->mask, table);
    // Nothing to type could never be filled: it counts as spelled.
    if (question->blanks() == 0) CorrectDo();
}

void Turtle_Activity_Spelling::Checked(bool right) {
    question->ShowBackButton(false);
    if (right) return CorrectDo();
    RestartButton->node()->setActive(true);
    auto* cg = RestartButton->node()->getComponent<ui::CanvasGroup>();
    // Alpha starts from 0 because an earlier round may have left the button visible.
    cg->alpha = 0;
    tween(ui::tweenAlpha(cg, 1, 0.3f));
    // Restart makes the matching call with false once the question has been laid out again.
    question->OpenOrCloseBlockButton(true, false);
    WrongLook();
    ObjectInSceenInfo::ActivityWrongButtonEffect(question->Trans_UpperWords);
}

void Turtle_Activity_Spelling::Restart() {
    // Only a wrong answer activates the button, so a call made without one, or after a win,
    // changes nothing.
    if (is_win || !RestartButton->node()->activeSelf()) return;
    SetUpQuestion();
    question->OpenOrCloseBlockButton(false, false);
    tween(ui::tweenAlpha(RestartButton->node()->getComponent<ui::CanvasGroup>(), 0, 0.3f)).onComplete([this] {
        RestartButton->node()->setActive(false);
    });
}

void Turtle_Activity_Spelling::CorrectDo() {
    if (is_win) return;
    BackgroundClose(false);
    RightLook();
    turtle->ShowEyes("smile");
    question->OpenOrCloseBlockButton(true, false);
    // The keys go; the word and its meaning stay for the result.
    if (Node* keys = question->ButtonsTrans ? question->ButtonsTrans->parent() : nullptr) {
        // The group is added on first use and found again in later rounds, so the keys never get a
        // second one.
        auto* cg = keys->getComponent<ui::CanvasGroup>();
        if (!cg) cg = keys->addComponent<ui::CanvasGroup>();
        tween(ui::tweenAlpha(cg, 0, 0.4f)).onComplete([keys] { keys->setActive(false); });
    }
    CorrectGO->setActive(true);
    CorrectCG->alpha = 0;
    // The text waits 1 second and fades for 0.4, so Won runs about 1.4 seconds after the right
    // answer, well after the keys have gone.
    tween(ui::tweenAlpha(CorrectCG, 1, 0.4f)).setDelay(1).onComplete([this] { Won(); });
    info.Rise(*this);
}

void Turtle_Activity_Spelling::HideResultViews() {
    // The base hides its own views; the restart button belongs to this class and has to be hidden
    // here.
    TurtleActivity::HideResultViews();
    RestartButton->node()->setActive(false);
}

void Turtle_Activity_Spelling::OnGetReward() {
    TurtleActivity::OnGetReward();
    info.Drop(*this);
}

void Turtle_Activity_Spelling::OnCloseTap() {
    info.Sink(*this);
}
