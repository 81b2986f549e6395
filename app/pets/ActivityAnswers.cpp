/*
 * Builds three answer buttons and takes them through a question. Index 0 is the right answer in
 * the parallel arrays, and Place moves the buttons without reordering those arrays, so an index
 * keeps its meaning wherever its button stands. The row order lives apart in topToBottom, which
 * Place writes and FadeIn reads, so placing must come before fading in. Mark changes the look of
 * one answer and Reset takes that back for the next question.
 */
#include "app/pets/ActivityAnswers.h"

#include "app/pets/ActivityLayout.h"
#include "app/pets/IdiomQuestion.h"
#include "app/ui/ButtonScript.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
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

namespace {
const Color kInk(0.25f, 0.2f, 0.14f);
const Color kRight(0.36f, 0.72f, 0.42f);
const Color kWrong(0.93f, 0.36f, 0.36f);
constexpr float kWidth = 960;
constexpr float kHeight = 200;
}  // namespace

ActivityAnswers ActivityAnswers::build(Node* parent) {
    ActivityAnswers a;
    const char* names[3] = {"CorrectButton", "WrongButton1", "WrongButton2"};
    const char* signNames[3] = {"CorrectSign", "WrongSign1", "WrongSign2"};
    for (size_t i = 0; i < 3; ++i) {
        ui::Button* b = ui::UiFactory::button(parent, names[i], "", {kWidth, kHeight}, Color::white());
        b->node()->getComponent<ui::Image>()->cornerRadius = 50;
        // The label made below, which wraps and sizes itself, replaces the factory's own text
        // child.
        if (Node* t = b->node()->find("Text")) Node::destroyImmediate(t);
        b->node()->addComponent<ButtonScript>();
        a.faders[i] = b->node()->addComponent<ui::CanvasGroup>();
        // The sign fills the button in its colour, with the mark on its left.
        ui::Image* sign = ui::UiFactory::image(b->node(), signNames[i], i == 0 ? kRight : kWrong, {kWidth, kHeight});
        sign->cornerRadius = 50;
        // Sign and mark take no taps themselves, as they lie over a button that must still receive
        // them.
        sign->raycastTarget = false;
        ui::Image* mark = ui::UiFactory::image(sign->node(), "Mark", Color::white(), {100, 100});
        mark->setSprite(i == 0 ? "challenge/Tick" : "challenge/Cross");
        mark->raycastTarget = false;
        mark->rectTransform()->anchoredPosition = {-kWidth / 2 + 90, 0};
        a.signs[i] = sign->node();
        ui::Label* l = ui::UiFactory::centredLabel(b->node(), std::string(names[i]) + "Text", "", 52, kInk, {0, 0},
                                                   {kWidth - 240, kHeight - 20});
        l->wordWrap = true;
        l->autoSize = true;
        l->maxSize = 52;
        a.labels[i] = l;
        a.buttons[i] = b;
    }
    return a;
}

void ActivityAnswers::Reset() {
    for (size_t i = 0; i < 3; ++i) {
        signs[i]->setActive(false);
        labels[i]->color = kInk;
    }
    SetEnabled(true);
}

// With order {2, 0, 1} the top row gets WrongButton2, the middle the right answer and the bottom
// WrongButton1. The order must hold 0, 1 and 2 once each: a repeated index would move one button
// twice and leave another unplaced.
void ActivityAnswers::Place(const std::array<int, 3>& order, const std::array<float, 3>& places) {
    for (size_t row = 0; row < 3; ++row) {
        const size_t k = size_t(order[row]);
        ui::RectTransform::of(buttons[k]->node())->anchoredPosition = {0, places[row]};
        faders[k]->alpha = 0;
        buttons[k]->node()->setActive(false);
        topToBottom[row] = faders[k];
    }
}

void ActivityAnswers::PlaceDrawn(bool sentence) {
    Place(IdiomQuestion::Order(engine::Random::range(0, 3)), ActivityLayout::AnswerPlaces(sentence));
}

// Row r starts after 0.25 * r seconds, so the fades end at 0.6, 0.85 and 1.1 s: middleShown runs
// at 0.85 s, while the bottom answer is still fading in.
void ActivityAnswers::FadeIn(const engine::Component& owner, std::function<void()> middleShown) {
    for (size_t row = 0; row < 3; ++row) {
        ui::CanvasGroup* f = topToBottom[row];
        // A row stays null until Place has filled it.
        if (!f) continue;
        f->node()->setActive(true);
        auto t = owner.tween(ui::tweenAlpha(f, 1, 0.6f)).setDelay(0.25f * float(row));
        if (row == 1 && middleShown) t.onComplete(middleShown);
    }
}

void ActivityAnswers::SetEnabled(bool on) {
    for (ui::Button* b : buttons) {
        b->interactable = on;
        if (auto* bs = b->node()->getComponent<ButtonScript>()) bs->setEnabled(on);
    }
}

void ActivityAnswers::Mark(int k) {
    // Lasts until Reset. The label turns white because the coloured sign now fills the button
    // behind it.
    signs[size_t(k)]->setActive(true);
    labels[size_t(k)]->color = Color::white();
}
