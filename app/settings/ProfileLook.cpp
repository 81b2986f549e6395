/*
 * Places the profile page's labels, cards and free nodes from distances measured downwards.
 * Positions in the layout grow upwards, so each function negates the caller's offset from the top.
 */
#include "app/settings/ProfileLook.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using namespace engine::ui;

namespace ProfileLook {

Label* line(engine::Node* parent, const char* name, float size, float top, float height, engine::Color color) {
    Label* l = UiFactory::label(parent, name, "", size, color);
    l->hAlign = HAlign::Center;
    l->vAlign = VAlign::Middle;
    auto* rt = l->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -top};
    // The anchors span the parent, so the width is an inset: a parent 1000 wide gives a label 920
    // wide, 40 in from each side.
    rt->sizeDelta = {-80, height};
    return l;
}

Image* card(engine::Node* parent, const char* name, float top, float height) {
    Image* c = UiFactory::image(parent, name, kCard);
    c->cornerRadius = 40;
    auto* rt = c->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -top};
    rt->sizeDelta = {-70, height};
    return c;
}

void placeTopLeft(engine::Node* n, float x, float y, engine::Vec2 size) {
    auto* rt = RectTransform::ensure(n);
    // Both anchors sit on one point, so here sizeDelta is the node's real size and not an inset.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {x, -y};
    rt->sizeDelta = size;
}

}  // namespace ProfileLook
