#include "app/pets/Turtle_Activity_Spelling.h"

#include "app/core/Data_Pet.h"
#include "app/core/ExtensionMethods.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/learning/Check_Multiple_Script.h"
#include "app/learning/SpellingQuestion.h"
#include "app/learning/SpellingRules.h"
#include "app/pets/ActivityLayout.h"
#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButtonView.h"
#include "app/sound/SoundService.h"
#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Node;
namespace ui = engine::ui;
using L = engine::Localization;

namespace {
const Color kInk(0.25f, 0.2f, 0.14f);
constexpr float kWidth = 1000;

void at(Node* n, float y, engine::Vec2 size, float x = 0) {
    auto* rt = ui::RectTransform::of(n);
    rt->setAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = size;
    rt->anchoredPosition = {x, -y};
}
}  // namespace

Turtle_Activity_Spelling* Turtle_Activity_Spelling::build(Node* parent) {
    return ActivityLayout::Make<Turtle_Activity_Spelling>(parent, "Turtle_Activity_Spelling");
}

void Turtle_Activity_Spelling::buildLayout() {
    Node* root = node();
    engine::Handle<Turtle_Activity_Spelling> self(this);
    GAME = ActivityLayout::Panel(root);

    ChineseGO = ui::UiFactory::node(GAME, "ChineseGO");
    at(ChineseGO, 120, {kWidth, 300});
    check_Multiple_Script = Check_Multiple_Script::build(ChineseGO, "Check_Multiple_Script", 110);
    at(check_Multiple_Script->node(), 10, {110, 110}, -kWidth / 2 + 70);
    soundButton = SoundButtonView::build(ChineseGO, "SoundButtonParent");
    at(soundButton->node(), 0, {130, 130});
    chineseAndPartScript = ui::UiFactory::label(ChineseGO, "ChineseAndPart", "", 58, kInk);
    chineseAndPartScript->hAlign = ui::HAlign::Center;
    chineseAndPartScript->vAlign = ui::VAlign::Middle;
    chineseAndPartScript->wordWrap = true;
    chineseAndPartScript->node()->addComponent<TextFit>();
    at(chineseAndPartScript->node(), 140, {kWidth - 60, 160});

    question = SpellingQuestion::build(GAME, kWidth);
    at(question->node(), 460, {kWidth, 0});
    question->onChecked = [self](bool right) {
        if (self) self->Checked(right);
    };

    RestartButton =
        ui::UiFactory::button(GAME, "RestartButton", L::get("Activity/Restart"), {420, 130}, Color(0.96f, 0.72f, 0.3f));
    RestartButton->node()->getComponent<ui::Image>()->cornerRadius = 65;
    {
        auto* rt = ui::RectTransform::of(RestartButton->node());
        rt->setAnchors({0.5f, 0}, {0.5f, 0});
        rt->pivot = {0.5f, 0};
        rt->anchoredPosition = {0, 60};
    }
    RestartCG = RestartButton->node()->addComponent<ui::CanvasGroup>();
    RestartButton->onClick.add([self] {
        if (!self) return;
        SoundService::get().playClick();
        self->Restart();
    });
    RestartButton->node()->setActive(false);

    NoQuestionText = ActivityLayout::NoQuestion(GAME);

    CorrectGO = ui::UiFactory::node(root, "CorrectGO");
    at(CorrectGO, 900, {kWidth, 200});
    CorrectCG = CorrectGO->addComponent<ui::CanvasGroup>();
    ui::Label* correct =
        ui::UiFactory::centredLabel(CorrectGO, "CorrectText", L::get("Activity/Correct"), 80, kInk, {0, 0}, {900, 160});
    correct->bold = true;
    CorrectGO->setActive(false);

    info = TurtleInfoPanel::build(root);
}

void Turtle_Activity_Spelling::Open(Data_Pet& pet) {
    pet_ = &pet;
    won_ = false;
    CorrectGO->setActive(false);
    CorrectCG->alpha = 0;
    GAME->setActive(true);
    RestartButton->node()->setActive(false);
    info.Reset(L::get("Activity/ChalangeSpell"));
    word_ = SpellingWord::Make(pet);
    NoQuestionText->node()->setActive(!word_);
    ChineseGO->setActive(bool(word_));
    question->node()->setActive(bool(word_));
    if (!word_) {
        calls.ShowFailClose();
        return;
    }
    SetUpQuestion();
    if (won_) return;
    after(0.4, [this] {
        if (soundButton->soundButton) soundButton->soundButton->PlaySoundDo(false, false);
    });
}

void Turtle_Activity_Spelling::SetUpQuestion() {
    if (!word_) return;
    calls.Animate("Idle1");
    calls.Eyes("smile");
    const Data_EnglishContent& w = word_->word;
    const std::string pos = w.one_pos();
    chineseAndPartScript->setText(pos.empty() ? w.choice() : "<color=#8a8f8aff>" + pos + "</color> " + w.choice());
    LocaleFontApplier::ApplyFont(chineseAndPartScript);
    soundButton->InitData(w, false, false);
    record_ = std::make_shared<Data_EnglishContent>(w);
    check_Multiple_Script->Init(record_.get());
    std::u32string table(SpellingRules::kTable);
    ExtensionMethods::Shuffle(table);
    question->SetUp(word_->letters, word_->mask, table);
    if (question->blanks() == 0) {
        // Nothing to type could never be filled: it counts as spelled.
        CorrectDo();
    }
}

void Turtle_Activity_Spelling::Checked(bool right) {
    question->ShowBackButton(false);
    if (right) {
        CorrectDo();
        return;
    }
    RestartButton->node()->setActive(true);
    RestartCG->alpha = 0;
    tween(ui::tweenAlpha(RestartCG, 1, 0.3f));
    question->OpenOrCloseBlockButton(true, false);
    calls.WrongLook();
    ObjectInSceenInfo::ActivityWrongButtonEffect(question->Trans_UpperWords);
}

void Turtle_Activity_Spelling::Restart() {
    SetUpQuestion();
    question->OpenOrCloseBlockButton(false, false);
    tween(ui::tweenAlpha(RestartCG, 0, 0.3f)).onComplete([this] { RestartButton->node()->setActive(false); });
}

void Turtle_Activity_Spelling::CorrectDo() {
    if (won_) return;
    won_ = true;
    calls.BackgroundClose(false);
    calls.RightLook();
    calls.Eyes("smile");
    question->OpenOrCloseBlockButton(true, false);
    // The keys go; the word and its meaning settle where the result reads them.
    if (Node* keys = question->ButtonsTrans ? question->ButtonsTrans->parent() : nullptr) {
        auto* cg = keys->getComponent<ui::CanvasGroup>();
        if (!cg) cg = keys->addComponent<ui::CanvasGroup>();
        tween(ui::tweenAlpha(cg, 0, 0.4f)).onComplete([keys] { keys->setActive(false); });
    }
    CorrectGO->setActive(true);
    CorrectCG->alpha = 0;
    tween(ui::tweenAlpha(CorrectCG, 1, 0.4f)).setDelay(1).onComplete([this] { calls.RewardGate(); });
    info.Rise(*this);
}

void Turtle_Activity_Spelling::HideForClose(bool animated) {
    info.Close(*this, animated, [this] {
        CorrectGO->setActive(false);
        GAME->setActive(false);
    });
}
