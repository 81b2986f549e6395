/*
 * Makes the labels, cards and pictures the settings pages share, each placed by anchors relative
 * to its parent. Labels start out empty, and labels and pictures let touches through to what lies
 * beneath.
 */
#include "app/settings/SettingsLook.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using namespace engine::ui;

Label* SettingsLook::centredLine(Node* parent, const char* name, float size, engine::Color color) {
    Label* l = UiFactory::label(parent, name, "", size, color);
    l->hAlign = HAlign::Center;
    l->vAlign = VAlign::Middle;
    l->raycastTarget = false;
    // 180 units stay free at the left and right, which keeps a long title off the button at the
    // bar's left edge (36 + 140 = 176).
    l->rectTransform()->stretch(180, 0, 180, 0);
    return l;
}

Label* SettingsLook::line(Node* parent, const char* name, float size, float top, float height, engine::Color color) {
    Label* l = UiFactory::label(parent, name, "", size, color);
    l->hAlign = HAlign::Center;
    l->vAlign = VAlign::Middle;
    l->raycastTarget = false;
    auto* rt = l->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    // Negative because y grows upwards from the parent's top edge.
    rt->anchoredPosition = {0, -top};
    // Anchored to both sides, so -60 makes it 60 narrower than the parent, 30 a side.
    rt->sizeDelta = {-60, height};
    return l;
}

Image* SettingsLook::card(Node* parent, const char* name, float top, float height) {
    Image* c = UiFactory::image(parent, name, kCard);
    c->cornerRadius = 36;
    auto* rt = c->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -top};
    rt->sizeDelta = {0, height};
    return c;
}

void SettingsLook::backArrow(Node* button) {
    picture(button, "Arrow", "settings/Back", {80, 80}, {0, 0});
}

Image* SettingsLook::picture(Node* parent, const char* name, const char* sprite, engine::Vec2 size, engine::Vec2 at) {
    Image* i = UiFactory::image(parent, name, engine::Color::white(), size);
    i->setSprite(sprite);
    i->raycastTarget = false;
    auto* rt = i->rectTransform();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = at;
    return i;
}
