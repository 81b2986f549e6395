/*
 * Runs a round of one question with three answers, and shows the word behind the answer taken.
 * OnOpen resets the views, makes the question from the turtle's record and fills the texts; Answer
 * then locks the round, prepares the result and leaves the flash to reveal it. Index k means the
 * same answer in the buttons, the labels and the question's words, with 0 the right one. The
 * result word is kept apart from the question in a shared pointer, so the detail page can hold on
 * to it.
 */
#include "app/pets/Turtle_Activity_Idiom.h"

#include "app/core/Data_Pet.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/pets/ActivityLayout.h"
#include "app/pets/ActivityTurtle.h"
#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButtonView.h"
#include "app/ui/TextFit.h"
#include "app/words/WordsService.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Node;
namespace ui = engine::ui;
using L = engine::Localization;

engine::Node* Turtle_Activity_Idiom::build(Node* parent) {
    auto* a = TurtleActivity::create<Turtle_Activity_Idiom>(parent, kKey, "ObjectInScene/片語龜");
    a->buildLayout();
    return a->node();
}

void Turtle_Activity_Idiom::buildLayout() {
    // The question: the expression with its speaker, or the sentence.
    CG_Idiom_English =
        ActivityLayout::QuestionCard(GAME, "CG_Idiom_English", {1000, 300}, ActivityLayout::kQuestionFrom);
    Node* english = CG_Idiom_English->node();
    EnglishText = ActivityLayout::Text(english, "EnglishText", 90, {0, 45}, {920, 180});
    EnglishText->bold = true;
    EnglishText->language = "en";
    soundButton = SoundButtonView::build(english, "soundButton");
    ui::RectTransform::of(soundButton->node())->anchoredPosition = {0, -90};
    SentenceText = ActivityLayout::Text(english, "SentenceText", 56, {0, 0}, {920, 270});
    SentenceText->language = "en";

    answers = ActivityAnswers::build(GAME);
    // k is captured by value, so each button keeps its own index after the loop ends.
    for (int k = 0; k < 3; ++k) answers.buttons[size_t(k)]->onClick.add([this, k] { Answer(k); });
    NoQuestionText = ActivityLayout::NoQuestion(GAME);

    // The result: what the answer was, the word it belongs to and its example.
    ResultGO = ui::UiFactory::node(panel(), "ResultGO");
    ui::RectTransform::of(ResultGO)->stretch();
    ResultText = ActivityLayout::Text(ResultGO, "ResultText", 76, {0, 250}, {900, 120});
    ResultText->bold = true;
    Node* row = WordLilstItemScript::build(ResultGO, 960);
    ui::RectTransform::of(row)->anchoredPosition = {0, 90};
    resultRow = row->getComponent<WordLilstItemScript>();
    // The word passed in is ignored: the detail page needs shared ownership, which resultWord_ has
    // and a plain reference does not.
    resultRow->onTap = [this](Data_EnglishContent&) { openDetail(); };
    ResultSentence = ActivityLayout::Text(ResultGO, "ResultSentence", 50, {0, -120}, {960, 200});
    ResultSentence->language = "en";
    ResultExample = ActivityLayout::Text(ResultGO, "ResultExample", 42, {0, -300}, {960, 140});
    resultSentenceSound = SoundButtonView::build(ResultGO, "SentenceSound");
    ui::RectTransform::of(resultSentenceSound->node())->anchoredPosition = {0, -440};
    ResultGO->setActive(false);
    // One view serves both outcomes, and showResult changes its heading.
    WinGO = ResultGO;

    info = TurtleInfoPanel::build(panel());
}

void Turtle_Activity_Idiom::OnOpen() {
    answered_ = false;
    ResultGO->setActive(false);
    answers.Reset();
    GAME->setActive(true);
    // Hidden before the question is made, so the early return below leaves no answers on show.
    for (ui::Button* b : answers.buttons) b->node()->setActive(false);
    turtle->ShowEyes("smile");
    PopTurtleIn();
    Data_Pet* p = pet();
    // Without a record the idiom turtle's texts fill the title and the info panel, while the
    // question stays empty.
    const int petId = p ? p->pet_id : Data_Pet::Pet_Idiom;
    title->setText(ObjectInSceenInfo::GetTurtleText(petId));
    LocaleFontApplier::ApplyFont(title);
    const bool sentence = petId == Data_Pet::Pet_Sentence;
    info.Reset(sentence
                   ? L::get("Activity/ChalangeFill")
                   : L::format("Activity/ChalangeSLANG", ObjectInSceenInfo::GetOrchardText(
                                                             petId == Data_Pet::Pet_Slang ? 13 : 14, false, false)));
    question_ = p ? IdiomQuestion::Make(*p) : std::nullopt;
    NoQuestionText->node()->setActive(false);
    if (!question_) {
        CG_Idiom_English->node()->setActive(false);
        // This ends in Lost, so an opening with nothing to ask is closed the same way as a wrong
        // answer.
        return NoQuestion(NoQuestionText->node());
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
    // The result starts out holding the right word, so resultWord_ is set from the opening on.
    // Answer fills it again for the choice made.
    showResultFor(0);
    answers.PlaceDrawn(sentence);

    // The sound waits for the card to arrive, and is skipped for a sentence, whose sound button is
    // hidden.
    RiseQuestion(CG_Idiom_English, answers, [this, sentence] {
        if (!sentence && soundButton->soundButton) soundButton->soundButton->PlaySoundDo(false, false);
    });
}

void Turtle_Activity_Idiom::showResultFor(int k) {
    if (!question_) return;
    // A fresh copy is made on each call, so a detail page that shares the earlier word keeps it
    // unchanged. The row gets only a plain pointer, so it is refilled straight after the
    // replacement.
    resultWord_ = std::make_shared<Data_EnglishContent>(question_->words[size_t(k)]);
    resultRow->SetItemData(resultWord_.get(), -1, ActivityLayout::kDetailOrigin);
    ResultSentence->setText(resultWord_->sentence_bold());
    ResultExample->setText(resultWord_->example());
    LocaleFontApplier::ApplyFont(ResultExample);
    resultSentenceSound->InitData(*resultWord_, false, true);
}

// Runs from the flash's callback, so the game gives way to the result in a single step.
void Turtle_Activity_Idiom::showResult(const char* term) {
    ResultText->setText(L::get(term));
    LocaleFontApplier::ApplyFont(ResultText);
    GAME->setActive(false);
    ResultGO->setActive(true);
}

void Turtle_Activity_Idiom::openDetail() {
    if (!resultWord_) return;
    // The list shares ownership of the word, which therefore survives a later showResultFor while
    // the list is held.
    WordsService::get().openWordDetail(std::make_shared<const WordRefs>(WordRefs{resultWord_}), resultWord_->id,
                                       ActivityLayout::kDetailOrigin, {});
}

void Turtle_Activity_Idiom::Answer(int k) {
    // TakeAnswer comes last because it uses up the round: an index out of range or a missing
    // question must not block the real answer.
    if (!question_ || k < 0 || k > 2 || !TakeAnswer()) return;
    answers.SetEnabled(false);
    answers.Mark(k);
    if (k == 0) {
        // Recorded at the tap and not after the one second wait, so the win does not hang on the
        // delayed steps.
        IdiomQuestion::Win(question_->words[0]);
        showResultFor(0);
        RightLook();
        WinAfter(kFlashWait, [this] { showResult("Activity/Correct"); });
        info.Rise(*this);
        return;
    }
    WrongLook();
    // The row shows the word the learner picked, not the right one: answer 2 shows words[2].
    showResultFor(k);
    LossAfter(kFlashWait, [this] { showResult("Activity/Fail"); });
    ObjectInSceenInfo::ActivityWrongButtonEffect(answers.buttons[size_t(k)]->node());
}

void Turtle_Activity_Idiom::HideResultViews() {
    TurtleActivity::HideResultViews();
    // The view also appears after a loss, yet it is registered here only as WinGO, so it is hidden
    // directly as well.
    ResultGO->setActive(false);
}

void Turtle_Activity_Idiom::OnGetReward() {
    TurtleActivity::OnGetReward();
    info.Drop(*this);
}

void Turtle_Activity_Idiom::OnCloseTap() {
    info.Sink(*this);
}
