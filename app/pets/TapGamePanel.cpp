/*
 * Builds the shared frame of the tap games in code and returns plain pointers to its parts. The
 * nodes belong to the tree under the given parent, so the returned struct is just a set of handles
 * that must not outlive them.
 */
#include "app/pets/TapGamePanel.h"

#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Node;
namespace ui = engine::ui;

namespace {
ui::Button* button(Node* card, const char* name, const std::string& term, float x, Color color) {
    ui::Button* b = ui::UiFactory::button(card, name, engine::Localization::get(term), {380, 130}, color);
    auto* rt = ui::RectTransform::of(b->node());
    // Anchor and pivot both sit at the card's bottom centre, so y 60 is the gap between the card's
    // lower edge and the button's.
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {x, 60};
    if (auto* img = b->node()->getComponent<ui::Image>()) img->cornerRadius = 40;
    return b;
}
}  // namespace

ui::Label* TapGamePanel::text(Node* card, const std::string& name, float size, engine::Vec2 pos, engine::Vec2 box) {
    ui::Label* l = ui::UiFactory::label(card, name, "", size, Color(0.24f, 0.18f, 0.10f));
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    // Lets taps pass through the text to whatever lies beneath it.
    l->raycastTarget = false;
    l->rectTransform()->anchoredPosition = pos;
    l->rectTransform()->sizeDelta = box;
    return l;
}

TapGamePanel TapGamePanel::build(Node* parent, const std::string& name, const std::string& titleTerm,
                                 const std::string& tapTerm) {
    TapGamePanel p;
    p.root = Node::create(name, parent);
    ui::RectTransform::ensure(p.root)->stretch();
    // Made before the card, so the card is drawn over it.
    ui::Image* black = ui::UiFactory::image(p.root, "BlackBG", Color(0, 0, 0, 0.45f));
    black->rectTransform()->stretch();
    p.blackBG = black->node()->addComponent<ui::Button>();
    ui::Image* card = ui::UiFactory::image(p.root, "Card", Color(0.99f, 0.95f, 0.86f), {960, 1000});
    card->cornerRadius = 48;
    p.card = card->node();
    p.title = text(p.card, "Title", 60, {0, 400}, {880, 100});
    p.title->bold = true;
    p.title->setText(engine::Localization::get(titleTerm));
    // Both buttons get x 0 and the same size, so they cover the same spot; a caller that leaves
    // both active has them overlapping.
    p.tap = button(p.card, "Tap_Button", tapTerm, 0, Color(0.95f, 0.62f, 0.20f));
    p.close = button(p.card, "Close_Button", "UI/Close", 0, Color(0.30f, 0.62f, 0.36f));
    p.root->setActive(false);
    return p;
}
