/*
 * Makes the small building blocks that the word screens share: placed labels, toggle chips, icon
 * buttons, the recycling word list, the empty-list sign and the fade cover. Each builder attaches
 * its piece to the node it is given and returns the part the caller goes on to wire up. Decorative
 * parts are mostly closed to raycasts, so that touches reach the control or the list under them.
 */
#include "app/words/WordsUi.h"

#include "app/learning/WordLilstItemScript.h"
#include "app/ui/effects/FadeCover.h"
#include "app/sound/SoundService.h"
#include "app/ui/ToggleScript.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;

namespace WordsUi {

void click() { SoundService::get().playClick(); }

// Anchor and pivot are both at the top centre, and y grows upward, so `top` is negated. A top of
// 30 with a height of 110 covers the band from 30 to 140 below the parent's upper edge; x is
// counted from the middle.
void atTop(Node* n, float top, engine::Vec2 size, float x) {
    auto* rt = ui::RectTransform::ensure(n);
    rt->setAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = size;
    rt->anchoredPosition = {x, -top};
}

ui::Label* topLabel(Node* parent, const std::string& name, const std::string& text, float fontSize, Color color,
                    float top, engine::Vec2 size, float x) {
    ui::Label* l = ui::UiFactory::label(parent, name, text, fontSize, color);
    atTop(l->node(), top, size, x);
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    l->raycastTarget = false;
    return l;
}

// The outer image is the off state and carries the toggle; the On image lies over it and lets
// touches through. A corner radius of half the height gives round ends.
ui::Toggle* chip(Node* parent, const std::string& name, const std::string& text, engine::Vec2 size) {
    ui::Image* off = ui::UiFactory::image(parent, name, Color(0.93f, 0.91f, 0.85f), size);
    off->cornerRadius = size.y / 2;
    auto* t = off->node()->addComponent<ui::Toggle>();
    ui::Image* on = ui::UiFactory::image(off->node(), "On", kLeaf, size);
    on->cornerRadius = size.y / 2;
    on->raycastTarget = false;
    ui::RectTransform::of(on->node())->stretch();
    ui::Label* l = ui::UiFactory::label(off->node(), "Label", text, size.y * 0.45f, kInk);
    l->rectTransform()->stretch(12, 0, 12, 0);
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    l->wordWrap = false;
    l->autoSize = true;
    // A long text shrinks to fit on one line, within limits taken from the height: a chip 100 high
    // goes from 45 down to 25.
    l->maxSize = size.y * 0.45f;
    l->minSize = size.y * 0.25f;
    l->raycastTarget = false;
    auto* look = off->node()->addComponent<ToggleScript>();
    look->toggle = t;
    look->GO_ON = on->node();
    look->text = l;
    look->color_ON = Color::white();
    look->color_OFF = kInk;
    // Sets the first look by hand, to match a toggle that nobody has switched yet.
    look->Switch_ON_OFF(false);
    return t;
}

// Changes a toggle without running its onValueChanged handlers. ToggleScript gets no notice
// either, so the look has to be set here, or the chip would go on showing its old state. A null
// toggle is ignored.
void setSilently(ui::Toggle* t, bool on) {
    if (!t) return;
    t->setIsOnWithoutNotify(on);
    // A group switches the others off silently too: their looks follow.
    if (ui::ToggleGroup* g = t->group()) {
        for (ui::Toggle* o : g->toggles())
            if (auto* look = o->getComponent<ToggleScript>()) look->Switch_ON_OFF(o->isOn());
    } else if (auto* look = t->getComponent<ToggleScript>()) {
        look->Switch_ON_OFF(t->isOn());
    }
}

// The clear square takes the touches at full size, while the icon fills 80 percent of it: a size
// of 110 draws an icon of 88.
ui::Button* iconButton(Node* parent, const std::string& name, const std::string& sprite, float size) {
    ui::Image* bg = ui::UiFactory::image(parent, name, Color::clear(), {size, size});
    auto* b = bg->node()->addComponent<ui::Button>();
    ui::Image* icon = ui::UiFactory::image(bg->node(), "Icon", Color::white(), {size * 0.8f, size * 0.8f});
    icon->setSprite(sprite);
    icon->raycastTarget = false;
    return b;
}

ui::RecyclingList* wordList(Node* parent, const std::string& name, float rowWidth, float left, float bottom,
                            float right, float top) {
    ui::ScrollView* sv = ui::UiFactory::scrollView(parent, name, {rowWidth, 1000});
    ui::RectTransform::of(sv->node())->stretch(left, bottom, right, top);
    sv->getComponent<ui::Image>()->color = Color(1, 1, 1, 0);
    auto* list = sv->node()->addComponent<ui::RecyclingList>();
    list->templateName = WordLilstItemScript::kTemplate;
    list->rowHeight = WordLilstItemScript::kHeight;
    // The template is registered under the name set in templateName above, and the two must agree.
    // rowWidth is captured by value because the list builds rows after this function has returned.
    list->addTemplate(WordLilstItemScript::kTemplate,
                      [rowWidth](Node* p) { return WordLilstItemScript::build(p, rowWidth); });
    return list;
}

Node* emptySign(Node* parent, const std::string& name, const std::string& sprite, const std::string& text,
                float artSize, float artY, engine::Vec2 textSize, float textY) {
    Node* sign = ui::UiFactory::node(parent, name);
    ui::Image* art = ui::UiFactory::image(sign, "Art", Color::white(), {artSize, artSize});
    art->setSprite(sprite);
    art->rectTransform()->anchoredPosition = {0, artY};
    art->raycastTarget = false;
    ui::Label* t = ui::UiFactory::label(sign, "Text", text, 44, kMuted);
    t->rectTransform()->sizeDelta = textSize;
    t->rectTransform()->anchoredPosition = {0, textY};
    t->hAlign = ui::HAlign::Center;
    t->wordWrap = true;
    t->raycastTarget = false;
    return sign;
}

// The FadeCover component sits on the owner and not on the image, whose node is switched off here.
// The cover starts both transparent and inactive, so it hides nothing until it is used.
FadeCover* fadeCover(engine::Node* owner, const std::string& name, float top) {
    ui::Image* cover = ui::UiFactory::image(owner, name, kPaper);
    cover->rectTransform()->stretch(0, 0, 0, top);
    auto* f = owner->addComponent<FadeCover>();
    f->FadeCoverImg = cover;
    cover->color.a = 0;
    cover->node()->setActive(false);
    return f;
}

}  // namespace WordsUi
