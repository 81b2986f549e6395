/*
 * Builds one letter cell and repaints it for each state of a spelling question. The state methods
 * set the letter and then call look, which sets the text colour, underline and hand together, so
 * nothing of the previous state remains. No state is stored apart from the labels and nodes
 * themselves, and letter and hintShown read it back from there. The hint and the letter share one
 * place, and ShowOrHideHint swaps them.
 */
#include "app/learning/Char_UpperQuestion.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
namespace ui = engine::ui;

namespace {
// Both labels come from here so that hint and letter lie exactly over each other. At 80 wide they
// overhang the 60-wide cell, which leaves room for broad letters, and with rich text off a
// character such as < is shown as typed.
ui::Label* letterLabel(Node* parent, const char* name) {
    ui::Label* l = ui::UiFactory::centredLabel(parent, name, "", 60, engine::Color::black(), {0, 8},
                                               {Char_UpperQuestion::kSize.x + 20, 80});
    l->bold = true;
    l->wordWrap = false;
    l->richText = false;
    return l;
}
}  // namespace

Char_UpperQuestion* Char_UpperQuestion::build(Node* parent) {
    Node* n = ui::UiFactory::node(parent, "Char_UpperQuestion");
    ui::RectTransform::of(n)->sizeDelta = kSize;
    // Gives a parent layout group the cell's size, as preferred width and height.
    auto* e = n->addComponent<ui::LayoutElement>();
    e->preferredWidth = kSize.x;
    e->preferredHeight = kSize.y;
    auto* c = n->addComponent<Char_UpperQuestion>();
    c->HintText = letterLabel(n, "HintText");
    c->CharText = letterLabel(n, "CharText");
    c->lineImage = ui::UiFactory::image(n, "Line", c->AnsweredColor, {kSize.x - 8, 7});
    c->lineImage->cornerRadius = 3.5f;
    c->lineImage->raycastTarget = false;
    // -96 / 2 + 8 = -40, just inside the lower edge; the hand, at -48 - 30 = -78, hangs below it.
    ui::RectTransform::of(c->lineImage->node())->anchoredPosition = {0, -kSize.y / 2 + 8};
    ui::Image* hand = ui::UiFactory::image(n, "HandGO", engine::Color::white(), {56, 56});
    hand->setSprite("learning/Hand");
    hand->raycastTarget = false;
    ui::RectTransform::of(hand->node())->anchoredPosition = {14, -kSize.y / 2 - 30};
    c->HandGO = hand->node();
    c->HandGO->setActive(false);
    return c;
}

void Char_UpperQuestion::look(engine::Color text, bool line, engine::Color lineColor, bool hand) {
    if (CharText) CharText->color = text;
    if (lineImage) {
        lineImage->color = lineColor;
        lineImage->node()->setActive(line);
    }
    if (HandGO) HandGO->setActive(hand);
}

// Sets no colour, underline or hand, so one of the state methods has to follow if the cell was
// used before.
void Char_UpperQuestion::Initialize(const std::string& letter) {
    SetCharText(letter);
    ShowOrHideHint(false);
}

void Char_UpperQuestion::SetNormalText(const std::string& letter) {
    SetCharText(letter);
    look(NormalColor, false, NormalColor, false);
}

void Char_UpperQuestion::SetWaitingText() {
    SetCharText("");
    look(WaitingColor, true, WaitingColor, true);
}

void Char_UpperQuestion::SetUnAnsweredText() {
    SetCharText("");
    look(AnsweredColor, true, AnsweredColor, false);
}

void Char_UpperQuestion::SetAnsweredText(const std::string& letter) {
    SetCharText(letter);
    SetAnswered_UnAnsweredTextColor();
}

// Leaves the letter alone, so a cell marked wrong can go back to the answered look without being
// typed again.
void Char_UpperQuestion::SetAnswered_UnAnsweredTextColor() { look(AnsweredColor, true, AnsweredColor, false); }

void Char_UpperQuestion::SetWrongText() { look(WrongColor, true, WrongColor, false); }

void Char_UpperQuestion::SetCharText(const std::string& letter) {
    if (CharText) CharText->setText(letter);
}

void Char_UpperQuestion::SetHintText(const std::string& letter) {
    if (!HintText) return;
    HintText->setText(letter);
    HintText->color = NormalColor;
    // Set after the colour is copied, because the copy overwrites the alpha.
    HintText->color.a = 0.25f;
}

// An inactive label keeps its text, so letter still returns the typed letter while the hint covers
// it.
void Char_UpperQuestion::ShowOrHideHint(bool isShow) {
    if (HintText) HintText->node()->setActive(isShow);
    if (CharText) CharText->node()->setActive(!isShow);
}

std::string Char_UpperQuestion::letter() const { return CharText ? CharText->text : std::string(); }

bool Char_UpperQuestion::hintShown() const { return HintText && HintText->node()->activeSelf(); }
