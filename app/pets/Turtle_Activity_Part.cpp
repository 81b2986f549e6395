/*
 * Runs a round in which the learner picks one of three word pairs. The question holds six words,
 * two for each answer, and pair 0 is the right one. OnOpen resets the views and fills the texts;
 * Answer locks the round, puts the picked pair into the rows of the hidden result view and lets
 * the flash swap the views. Both views draw on the same word list, since only one of them can show
 * in a round.
 */
#include "app/pets/Turtle_Activity_Part.h"

#include "app/core/Data_Pet.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/pets/ActivityLayout.h"
#include "app/pets/ActivityTurtle.h"
#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Node;
namespace ui = engine::ui;
using L = engine::Localization;

engine::Node* Turtle_Activity_Part::build(Node* parent) {
    auto* a = TurtleActivity::create<Turtle_Activity_Part>(parent, kKey, "ObjectInScene/詞性龜");
    a->buildLayout();
    return a->node();
}

void Turtle_Activity_Part::buildLayout() {
    Text_EnglishCG = ActivityLayout::QuestionCard(GAME, "Question", {1000, 300}, ActivityLayout::kQuestionFrom);
    Text_English = ActivityLayout::Text(Text_EnglishCG->node(), "Text_English", 68, {0, 0}, {920, 260});
    Text_English->bold = true;
    answers = ActivityAnswers::build(GAME);
    for (int k = 0; k < 3; ++k) answers.buttons[size_t(k)]->onClick.add([this, k] { Answer(k); });
    for (ui::Label* l : answers.labels) l->language = "en";
    NoQuestionText = ActivityLayout::NoQuestion(GAME);

    // Makes either result view. The heading is set here once because it does not depend on the
    // question; the rows go back through the reference and are filled at each answer.
    auto view = [this](const char* name, const char* term, std::array<WordLilstItemScript*, 2>& rows) {
        Node* v = ui::UiFactory::node(panel(), name);
        ui::RectTransform::of(v)->stretch();
        ui::Label* t = ActivityLayout::Text(v, std::string(name) + "Text", 76, {0, 250}, {900, 120});
        t->bold = true;
        t->setText(L::get(term));
        for (size_t i = 0; i < 2; ++i) {
            Node* row = WordLilstItemScript::build(v, 960);
            // The first row sits at y 60 and the second at -170.
            ui::RectTransform::of(row)->anchoredPosition = {0, 60 - 230 * float(i)};
            rows[i] = row->getComponent<WordLilstItemScript>();
            // Only this is captured, so the list is looked up at the tap and holds the latest
            // pair. The word's id tells the page which of the two to open.
            rows[i]->onTap = [this](Data_EnglishContent& w) {
                WordsService::get().openWordDetail(shown_, w.id, ActivityLayout::kDetailOrigin, {});
            };
        }
        v->setActive(false);
        return v;
    };
    CorrectGO = view("CorrectGO", "Activity/Correct", correctRows);
    WrongGO = view("WrongGO", "Activity/Fail", wrongRows);
    WinGO = CorrectGO;
    LoseGO = WrongGO;
}

void Turtle_Activity_Part::OnOpen() {
    answered_ = false;
    // Either view may be left from the round before, so both are hidden.
    CorrectGO->setActive(false);
    WrongGO->setActive(false);
    answers.Reset();
    GAME->setActive(true);
    for (ui::Button* b : answers.buttons) b->node()->setActive(false);
    turtle->ShowEyes("smile");
    PopTurtleIn();
    Data_Pet* p = pet();
    question_ = p ? PartQuestion::Make(*p) : std::nullopt;
    NoQuestionText->node()->setActive(false);
    Text_EnglishCG->node()->setActive(bool(question_));
    // Returns before any text is set; the answer buttons were hidden above and stay so.
    if (!question_) return NoQuestion(NoQuestionText->node());
    Text_English->setText(question_->QuestionText());
    LocaleFontApplier::ApplyFont(Text_English);
    answers.PlaceDrawn(false);
    for (int k = 0; k < 3; ++k) answers.labels[size_t(k)]->setText(question_->PairText(k));

    RiseQuestion(Text_EnglishCG, answers);
}

void Turtle_Activity_Part::fillRows(std::array<WordLilstItemScript*, 2>& rows, int k) {
    // The list owns the copies and the rows get plain pointers to them, so clearing it must be
    // followed at once by refilling both rows. The question must be present, which Answer checks
    // first.
    shown_->clear();
    for (size_t i = 0; i < 2; ++i) {
        // Pair k starts at word 2k: pair 0 takes words 0 and 1, pair 1 takes 2 and 3, and pair 2
        // takes 4 and 5.
        shown_->push_back(std::make_shared<Data_EnglishContent>(question_->words[size_t(2 * k) + i]));
        rows[i]->SetItemData(shown_->back().get(), int(i), ActivityLayout::kDetailOrigin);
    }
}

void Turtle_Activity_Part::Answer(int k) {
    // The checks run before TakeAnswer, which marks the round as answered, so a refused call
    // leaves it open.
    if (!question_ || k < 0 || k > 2 || !TakeAnswer()) return;
    answers.SetEnabled(false);
    answers.Mark(k);
    if (k == 0) {
        RightLook();
        // Filled while the view is still hidden, so the words are in place when the flash uncovers
        // it.
        fillRows(correctRows, 0);
        WinAfter(time_showresultwait, [this] {
            GAME->setActive(false);
            CorrectGO->setActive(true);
        });
        return;
    }
    // The learner sees the words of the pair picked, so the right pair is not given away.
    fillRows(wrongRows, k);
    WrongLook();
    LossAfter(time_showresultwait, [this] {
        GAME->setActive(false);
        WrongGO->setActive(true);
    });
    ObjectInSceenInfo::ActivityWrongButtonEffect(answers.buttons[size_t(k)]->node());
}

void Turtle_Activity_Part::OnCloseTap() {
    // If the window opens again during this shrink, PopTurtleIn stops it before growing the
    // turtle.
    tween(engine::tweenScale(turtle->node(), 0.0f, 0.1f));
}
