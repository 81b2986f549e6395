/*
 * Adds the messages' pictures as child images through one helper that fixes how they are anchored.
 * Callers choose the parent and the offset.
 */
#include "app/messages/MessagesArt.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using namespace engine::ui;

namespace {
Node* picture(Node* parent, const char* name, const char* sprite, engine::Vec2 size, engine::Vec2 anchor,
              engine::Vec2 at) {
    Image* i = UiFactory::image(parent, name, engine::Color::white(), size);
    i->setSprite(sprite);
    // Keeps the picture from catching taps meant for what lies beneath it.
    i->raycastTarget = false;
    auto* rt = i->rectTransform();
    rt->anchorMin = rt->anchorMax = anchor;
    // With the anchor at the top (y = 1) the pivot is the picture's top edge, otherwise its
    // centre. The horizontal pivot stays central, so a 56-wide bullet needs at.x = 28 to sit flush
    // with the row's left edge.
    rt->pivot = {0.5f, anchor.y < 1 ? 0.5f : 1.f};
    rt->anchoredPosition = at;
    return i->node();
}
}  // namespace

Node* MessagesArt::newsSprout(Node* card, engine::Vec2 at) {
    return picture(card, "NewsArt", "messages/NewsSprout", {320, 240}, {0.5f, 1}, at);
}

Node* MessagesArt::bullet(Node* row, engine::Vec2 at) {
    return picture(row, "Bullet", "messages/Bullet", {56, 56}, {0, 1}, at);
}

Node* MessagesArt::cloudShield(Node* card, engine::Vec2 at) {
    return picture(card, "LoginArt", "messages/CloudShield", {320, 240}, {0.5f, 1}, at);
}
