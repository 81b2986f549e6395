#include "app/pets/Turtle_Activity_Part.h"

#include "app/core/Data_Pet.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/pets/ActivityLayout.h"
#include "app/pets/IdiomQuestion.h"
#include "app/sound/SoundService.h"
#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/locale/Localization.h"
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

Turtle_Activity_Part* Turtle_Activity_Part::build(Node* parent) {
    return ActivityLayout::Make<Turtle_Activity_Part>(parent, "Turtle_Activity_Part");
}

void Turtle_Activity_Part::buildLayout() {
    Node* root = node();
    GAME = ActivityLayout::Panel(root);
    Text_EnglishCG = ActivityLayout::QuestionCard(GAME, "Question", {1000, 300}, 100);
    Node* q = Text_EnglishCG->node();
    Text_English = ActivityLayout::Text(q, "Text_English", 72, {0, 0}, {920, 260});
    Text_English->bold = true;

    answers = ActivityAnswers::build(GAME);
    engine::Handle<Turtle_Activity_Part> self(this);
    for (int k = 0; k < 3; ++k)
        answers.buttons[size_t(k)]->onClick.add([self, k] {
            if (self) self->Answer(k);
        });
    for (ui::Label* l : answers.labels) l->language = "en";
    NoQuestionText = ActivityLayout::NoQuestion(GAME);

    auto view = [&](const char* name, const char* title, std::array<WordLilstItemScript*, 2>& rows) {
        Node* v = ui::UiFactory::node(root, name);
        ui::RectTransform::of(v)->stretch();
        ui::Label* t = ActivityLayout::Text(v, std::string(name) + "Text", 80, {0, 420}, {900, 140});
        t->bold = true;
        t->setText(L::get(title));
        for (size_t i = 0; i < 2; ++i) {
            Node* row = WordLilstItemScript::build(v, 960);
            ui::RectTransform::of(row)->anchoredPosition = {0, 180 - 230 * float(i)};
            rows[i] = row->getComponent<WordLilstItemScript>();
            rows[i]->onTap = [self](Data_EnglishContent& w) {
                if (!self) return;
                WordsService::get().openWordDetail(self->shown_, w.id, kActivityOrigin, {});
            };
        }
        v->setActive(false);
        return v;
    };
    CorrectGO = view("CorrectGO", "Activity/Correct", correctRows);
    WrongGO = view("WrongGO", "Activity/Fail", wrongRows);
}

void Turtle_Activity_Part::Open(Data_Pet& pet) {
    answered_ = false;
    Text_EnglishCG->alpha = 0;
    CorrectGO->setActive(false);
    WrongGO->setActive(false);
    answers.Reset();
    GAME->setActive(true);
    ui::RectTransform::of(Text_EnglishCG->node())->anchoredPosition.y = 100;
    question_ = PartQuestion::Make(pet);
    for (ui::Button* b : answers.buttons) b->node()->setActive(false);
    NoQuestionText->node()->setActive(!question_);
    Text_EnglishCG->node()->setActive(bool(question_));
    calls.Eyes("smile");
    if (!question_) {
        calls.ShowFailClose();
        return;
    }
    Text_English->setText(question_->QuestionText());
    LocaleFontApplier::ApplyFont(Text_English);
    answers.Place(IdiomQuestion::Order(engine::Random::range(0, 3)), IdiomQuestion::Places(false));
    for (int k = 0; k < 3; ++k) answers.labels[size_t(k)]->setText(question_->PairText(k));

    tween(ui::tweenAlpha(Text_EnglishCG, 1, 0.35f)).setDelay(0.26f);
    calls.BackgroundClose(false);
    tween(ui::tweenAnchoredY(ui::RectTransform::of(Text_EnglishCG->node()), 400, 0.35f))
        .setDelay(0.1f)
        .onComplete([this] {
            answers.FadeIn(*this, [this] {
                if (!answered_) calls.BackgroundClose(true);
            });
        });
}

void Turtle_Activity_Part::fillRows(std::array<WordLilstItemScript*, 2>& rows, int k) {
    shown_->clear();
    for (size_t i = 0; i < 2; ++i) {
        shown_->push_back(std::make_shared<Data_EnglishContent>(question_->words[size_t(2 * k) + i]));
        rows[i]->SetItemData(shown_->back().get(), int(i), kActivityOrigin);
    }
}

void Turtle_Activity_Part::Answer(int k) {
    if (!question_ || answered_ || k < 0 || k > 2) return;
    answered_ = true;
    calls.BackgroundClose(false);
    answers.SetEnabled(false);
    answers.Mark(k);
    if (k == 0) {
        calls.RightLook();
        fillRows(correctRows, 0);
        calls.WinAfter(*this, time_showresultwait, [this] {
            GAME->setActive(false);
            CorrectGO->setActive(true);
        });
        return;
    }
    fillRows(wrongRows, k);
    calls.WrongLook();
    calls.LossAfter(*this, time_showresultwait, [this] {
        GAME->setActive(false);
        WrongGO->setActive(true);
    });
    ObjectInSceenInfo::ActivityWrongButtonEffect(answers.buttons[size_t(k)]->node());
}

void Turtle_Activity_Part::HideForClose(bool animated) {
    auto hide = [this] {
        CorrectGO->setActive(false);
        WrongGO->setActive(false);
        GAME->setActive(false);
    };
    if (animated)
        after(0.15, hide);
    else
        hide();
}
