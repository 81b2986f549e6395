#include "app/pets/Turtle_Activity_Idiom.h"

#include "app/core/Data_Pet.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/pets/ActivityLayout.h"
#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButtonView.h"
#include "app/sound/SoundService.h"
#include "app/ui/TextFit.h"
#include "app/words/WordsService.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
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
constexpr int kActivityOrigin = -1;
}  // namespace

Turtle_Activity_Idiom* Turtle_Activity_Idiom::build(Node* parent) {
    return ActivityLayout::Make<Turtle_Activity_Idiom>(parent, "Turtle_Activity_Idiom");
}

void Turtle_Activity_Idiom::buildLayout() {
    Node* root = node();
    GAME = ActivityLayout::Panel(root);

    // The question: the expression with its speaker, or the sentence.
    CG_Idiom_English = ActivityLayout::QuestionCard(GAME, "CG_Idiom_English", {1000, 380}, 100);
    Node* english = CG_Idiom_English->node();
    EnglishText = ActivityLayout::Text(english, "EnglishText", 96, {0, 50}, {920, 200});
    EnglishText->bold = true;
    EnglishText->language = "en";
    soundButton = SoundButtonView::build(english, "soundButton");
    ui::RectTransform::of(soundButton->node())->anchoredPosition = {0, -110};
    SentenceText = ActivityLayout::Text(english, "SentenceText", 58, {0, 0}, {920, 340});
    SentenceText->language = "en";

    answers = ActivityAnswers::build(GAME);
    engine::Handle<Turtle_Activity_Idiom> self(this);
    for (int k = 0; k < 3; ++k)
        answers.buttons[size_t(k)]->onClick.add([self, k] {
            if (self) self->Answer(k);
        });

    NoQuestionText = ActivityLayout::NoQuestion(GAME);

    // The result: what the answer was, the word it belongs to and its example.
    ResultGO = ui::UiFactory::node(root, "ResultGO");
    ui::RectTransform::of(ResultGO)->stretch();
    ResultText = ActivityLayout::Text(ResultGO, "ResultText", 80, {0, 560}, {900, 140});
    ResultText->bold = true;
    Node* row = WordLilstItemScript::build(ResultGO, 960);
    ui::RectTransform::of(row)->anchoredPosition = {0, 380};
    resultRow = row->getComponent<WordLilstItemScript>();
    resultRow->onTap = [self](Data_EnglishContent&) {
        if (self) self->openDetail();
    };
    ResultSentence = ActivityLayout::Text(ResultGO, "ResultSentence", 52, {0, 140}, {960, 240});
    ResultSentence->language = "en";
    ResultExample = ActivityLayout::Text(ResultGO, "ResultExample", 44, {0, -60}, {960, 160});
    resultSentenceSound = SoundButtonView::build(ResultGO, "SentenceSound");
    ui::RectTransform::of(resultSentenceSound->node())->anchoredPosition = {0, -210};
    ResultGO->setActive(false);

    info = TurtleInfoPanel::build(root);
}

void Turtle_Activity_Idiom::Open(Data_Pet& pet) {
    petId_ = pet.pet_id;
    answered_ = false;
    ResultGO->setActive(false);
    answers.Reset();
    CG_Idiom_English->alpha = 0;
    ui::RectTransform::of(CG_Idiom_English->node())->anchoredPosition.y = 100;
    GAME->setActive(true);
    question_ = IdiomQuestion::Make(pet);
    const bool sentence = petId_ == Data_Pet::Pet_Sentence;
    info.Reset(sentence
                   ? L::get("Activity/ChalangeFill")
                   : L::format("Activity/ChalangeSLANG", ObjectInSceenInfo::GetOrchardText(
                                                             petId_ == Data_Pet::Pet_Slang ? 13 : 14, false, false)));
    calls.Eyes("smile");
    NoQuestionText->node()->setActive(!question_);
    for (ui::Button* b : answers.buttons) b->node()->setActive(false);
    if (!question_) {
        // Nothing to ask today: the learner is told and may close.
        CG_Idiom_English->node()->setActive(false);
        calls.ShowFailClose();
        return;
    }
    const IdiomQuestion& q = *question_;
    CG_Idiom_English->node()->setActive(true);
    EnglishText->node()->setActive(!sentence);
    soundButton->node()->setActive(!sentence);
    SentenceText->node()->setActive(sentence);
    if (sentence) {
        SentenceText->setText(q.sentence);
    } else {
        EnglishText->setText(q.words[0].word);
        soundButton->InitData(q.words[0], false, false);
    }
    for (size_t i = 0; i < 3; ++i) {
        answers.labels[i]->setText(q.answers[i]);
        LocaleFontApplier::ApplyFont(answers.labels[i]);
    }
    showResultFor(0);
    answers.Place(IdiomQuestion::Order(engine::Random::range(0, 3)), IdiomQuestion::Places(sentence));

    tween(ui::tweenAlpha(CG_Idiom_English, 1, 0.35f)).setDelay(0.26f);
    calls.BackgroundClose(false);
    tween(ui::tweenAnchoredY(ui::RectTransform::of(CG_Idiom_English->node()), 425, 0.35f))
        .setDelay(0.1f)
        .onComplete([this, sentence] {
            answers.FadeIn(*this, [this] {
                if (!answered_) calls.BackgroundClose(true);
            });
            if (!sentence && soundButton->soundButton) soundButton->soundButton->PlaySoundDo(false, false);
        });
}

void Turtle_Activity_Idiom::showResultFor(int k) {
    if (!question_) return;
    resultWord_ = std::make_shared<Data_EnglishContent>(question_->words[size_t(k)]);
    resultRow->SetItemData(resultWord_.get(), -1, kActivityOrigin);
    ResultSentence->setText(resultWord_->sentence_bold());
    ResultExample->setText(resultWord_->example());
    LocaleFontApplier::ApplyFont(ResultExample);
    resultSentenceSound->InitData(*resultWord_, false, true);
}

void Turtle_Activity_Idiom::showResult(const char* title) {
    ResultText->setText(L::get(title));
    LocaleFontApplier::ApplyFont(ResultText);
    GAME->setActive(false);
    ResultGO->setActive(true);
}

void Turtle_Activity_Idiom::openDetail() {
    if (!resultWord_) return;
    WordsService::get().openWordDetail(std::make_shared<const WordRefs>(WordRefs{resultWord_}), resultWord_->id,
                                       kActivityOrigin, {});
}

void Turtle_Activity_Idiom::Answer(int k) {
    if (!question_ || answered_ || k < 0 || k > 2) return;
    answered_ = true;
    calls.BackgroundClose(false);
    answers.SetEnabled(false);
    answers.Mark(k);
    if (k == 0) {
        IdiomQuestion::Win(question_->words[0]);
        showResultFor(0);
        calls.RightLook();
        calls.WinAfter(*this, kFlashWait, [this] { showResult("Activity/Correct"); });
        info.Rise(*this);
        return;
    }
    calls.WrongLook();
    showResultFor(k);
    calls.LossAfter(*this, kFlashWait, [this] { showResult("Activity/Fail"); });
    ObjectInSceenInfo::ActivityWrongButtonEffect(answers.buttons[size_t(k)]->node());
}

void Turtle_Activity_Idiom::HideForClose(bool animated) {
    info.Close(*this, animated, [this] {
        ResultGO->setActive(false);
        GAME->setActive(false);
    });
}
