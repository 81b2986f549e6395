/*
 * Makes the labels and cards that the game panels share and works out where answers stand. Text
 * and Card are the base pieces, and NoQuestion and QuestionCard are built on them, so a change to
 * either base shows in both places. No state is kept between calls.
 */
#include "app/pets/ActivityLayout.h"

#include "app/pets/IdiomQuestion.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;

engine::ui::Label* ActivityLayout::Text(engine::Node* parent, const std::string& name, float size, engine::Vec2 pos,
                                        engine::Vec2 box) {
    ui::Label* l = ui::UiFactory::centredLabel(parent, name, "", size, engine::Color(0.25f, 0.2f, 0.14f), pos, box);
    l->wordWrap = true;
    l->autoSize = true;
    // The given size is the upper limit of the automatic sizing, not a fixed size.
    l->maxSize = size;
    return l;
}

engine::Node* ActivityLayout::Card(engine::Node* parent, const std::string& name, engine::Vec2 size) {
    ui::Image* card = ui::UiFactory::image(parent, name, engine::Color::white(), size);
    card->cornerRadius = 40;
    card->raycastTarget = false;
    return card->node();
}

engine::ui::Label* ActivityLayout::NoQuestion(engine::Node* parent) {
    ui::Label* l = Text(parent, "NoQuestionText", 52, {0, 0}, {900, 400});
    l->setText(engine::Localization::get("Activity/NoQuestion"));
    return l;
}

engine::ui::CanvasGroup* ActivityLayout::QuestionCard(engine::Node* parent, const std::string& name, engine::Vec2 size,
                                                      float y) {
    // The fader sits on a plain holder with the card as its child, so content added under the
    // returned group's node fades together with the card.
    engine::Node* q = ui::UiFactory::node(parent, name);
    auto* rt = ui::RectTransform::of(q);
    rt->sizeDelta = size;
    rt->anchoredPosition = {0, y};
    auto* cg = q->addComponent<ui::CanvasGroup>();
    Card(q, "Card", size);
    return cg;
}

std::array<float, 3> ActivityLayout::AnswerPlaces(bool sentence) {
    std::array<float, 3> places = IdiomQuestion::Places(sentence);
    // All three heights drop by the same 250, which keeps the gaps between them: 100 would become
    // -150.
    for (float& y : places) y -= 250;
    return places;
}
