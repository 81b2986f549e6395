/*
 * Assembles UI nodes in layers: node() makes a node with a RectTransform, image() and label() put
 * one graphic on such a node, and the widget builders combine these into a small tree and wire the
 * parts into the controlling component. Most measures inside a widget come from the height the
 * caller passes, so its parts scale together. No state is kept between calls; the returned
 * component is the way into the tree.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

// Unlike the other builders this passes no parent to Node::create().
Canvas* UiFactory::canvas(const std::string& name, int sortOrder) {
    Node* n = Node::create(name);
    auto* c = n->addComponent<Canvas>();
    c->sortOrder = sortOrder;
    return c;
}

Node* UiFactory::node(Node* parent, const std::string& name) {
    Node* n = Node::create(name, parent);
    // The builders call RectTransform::of(n) straight after this, so the rectangle has to exist
    // before the node is handed out.
    RectTransform::ensure(n);
    return n;
}

Node* UiFactory::stretched(Node* parent, const std::string& name, float l, float b, float r, float t) {
    Node* n = node(parent, name);
    RectTransform::of(n)->stretch(l, b, r, t);
    return n;
}

Image* UiFactory::image(Node* parent, const std::string& name, Color color, Vec2 size) {
    Node* n = node(parent, name);
    RectTransform::of(n)->sizeDelta = size;
    auto* img = n->addComponent<Image>();
    img->color = color;
    return img;
}

Label* UiFactory::label(Node* parent, const std::string& name, const std::string& text, float fontSize, Color color) {
    Node* n = node(parent, name);
    // Half a line of slack in height: a font size of 36 gives a box of 600 by 54. centredLabel()
    // replaces this size with its own.
    RectTransform::of(n)->sizeDelta = {600, fontSize * 1.5f};
    auto* l = n->addComponent<Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = color;
    // A text stays out of hit tests, so a tap on a button's caption reaches the plate behind it.
    l->raycastTarget = false;
    return l;
}

Label* UiFactory::centredLabel(Node* parent, const std::string& name, const std::string& text, float fontSize,
                               Color color, Vec2 pos, Vec2 box) {
    Label* l = label(parent, name, text, fontSize, color);
    l->rectTransform()->sizeDelta = box;
    l->rectTransform()->anchoredPosition = pos;
    l->hAlign = HAlign::Center;
    l->vAlign = VAlign::Middle;
    return l;
}

Button* UiFactory::button(Node* parent, const std::string& name, const std::string& text, Vec2 size, Color color) {
    Image* bg = image(parent, name, color, size);
    bg->cornerRadius = size.y * 0.3f;
    auto* b = bg->node()->addComponent<Button>();
    b->targetGraphic = bg;
    Label* l = label(bg->node(), "Text", text, size.y * 0.38f, Color::white());
    // Replaces the 600 wide box from label() with the button's own rectangle, less 12 at the sides
    // and 4 above and below.
    RectTransform::of(l->node())->stretch(12, 4, 12, 4);
    l->hAlign = HAlign::Center;
    l->vAlign = VAlign::Middle;
    l->wordWrap = false;
    l->autoSize = true;
    // The size chosen by label() becomes the upper bound: a long caption may shrink towards 12,
    // but a short one does not grow. A button 110 high starts at 110 * 0.38 = 41.8.
    l->maxSize = l->fontSize;
    l->minSize = 12;
    return b;
}

Button* UiFactory::iconButton(Node* parent, const std::string& name, const std::string& sprite, Vec2 size) {
    Image* bg = image(parent, name, Color::white(), size);
    bg->setSprite(sprite);
    auto* b = bg->node()->addComponent<Button>();
    b->targetGraphic = bg;
    return b;
}

Toggle* UiFactory::toggle(Node* parent, const std::string& name, const std::string& text, Vec2 size) {
    Node* n = node(parent, name);
    RectTransform::of(n)->sizeDelta = size;
    auto* hit = n->addComponent<Image>();
    hit->color = Color::clear();  // the whole row takes the tap
    auto* t = n->addComponent<Toggle>();
    // At the default height of 90 the box is 72, its mark 43.2, and the label starts 72 + 22.5 =
    // 94.5 from the left.
    const float box = size.y * 0.8f;
    Image* bg = image(n, "Background", Color(0.85f, 0.85f, 0.82f), {box, box});
    bg->cornerRadius = box * 0.2f;
    auto* bgr = bg->rectTransform();
    // Anchors and pivot share the middle of the row's left edge, so the box keeps to the left and
    // stays vertically centred when the row is resized.
    bgr->anchorMin = bgr->anchorMax = {0, 0.5f};
    bgr->pivot = {0, 0.5f};
    Image* mark = image(bg->node(), "Checkmark", Color(0.30f, 0.62f, 0.36f), {box * 0.6f, box * 0.6f});
    mark->cornerRadius = box * 0.12f;
    mark->raycastTarget = false;
    t->graphic = mark;
    t->targetGraphic = bg;
    Label* l = label(n, "Label", text, size.y * 0.42f);
    auto* lr = l->rectTransform();
    lr->stretch(box + size.y * 0.25f, 0, 0, 0);
    l->vAlign = VAlign::Middle;
    l->wordWrap = false;
    return t;
}

Slider* UiFactory::slider(Node* parent, const std::string& name, Vec2 size) {
    Node* n = node(parent, name);
    RectTransform::of(n)->sizeDelta = size;
    // The track sits on the slider's own node, while fill and handle opt out of hit tests, so a
    // press on either of them lands on the node that holds the Slider.
    Image* track = n->addComponent<Image>();
    track->color = Color(0.85f, 0.85f, 0.82f);
    track->cornerRadius = size.y / 2;
    auto* s = n->addComponent<Slider>();
    Image* fill = image(n, "Fill", Color(0.30f, 0.62f, 0.36f));
    fill->cornerRadius = size.y / 2;
    fill->raycastTarget = false;
    Image* handle = image(n, "Handle", Color::white(), {size.y * 1.2f, 0});
    handle->cornerRadius = size.y * 0.6f;
    handle->raycastTarget = false;
    s->fill = fill->rectTransform();
    s->handle = handle->rectTransform();
    s->targetGraphic = handle;
    // Replaces the size given at creation. At height 60 this is 72 wide with a height delta of 12;
    // with anchors spanning the track's height the handle is 72 high too, a circle for its corner
    // radius of 36.
    handle->rectTransform()->sizeDelta = {size.y * 1.2f, size.y * 0.2f};
    return s;
}

ScrollView* UiFactory::scrollView(Node* parent, const std::string& name, Vec2 size) {
    Node* n = node(parent, name);
    RectTransform::of(n)->sizeDelta = size;
    // An invisible graphic, so that a drag beginning between the items still hits the scroll view.
    auto* hit = n->addComponent<Image>();
    hit->color = Color::clear();
    auto* sv = n->addComponent<ScrollView>();
    Node* viewport = stretched(n, "Viewport");
    auto* mask = viewport->addComponent<Mask>();
    mask->showMaskGraphic = false;
    Node* content = node(viewport, "Content");
    auto* cr = RectTransform::of(content);
    // The content spans the viewport's width and hangs from its top edge, so added height extends
    // downwards. With the x anchors apart, a width delta of 0 means exactly the viewport's width.
    // The height starts equal to the view's, which leaves nothing to scroll until it is enlarged.
    cr->anchorMin = {0, 1};
    cr->anchorMax = {1, 1};
    cr->pivot = {0.5f, 1};
    cr->sizeDelta = {0, size.y};
    sv->viewport = RectTransform::of(viewport);
    sv->content = cr;
    return sv;
}

InputField* UiFactory::inputField(Node* parent, const std::string& name, const std::string& placeholder, Vec2 size) {
    Image* frame = image(parent, name, Color::white(), size);
    frame->cornerRadius = size.y * 0.2f;
    auto* f = frame->node()->addComponent<InputField>();
    f->targetGraphic = frame;
    Label* text = label(frame->node(), "Text", "", size.y * 0.4f);
    text->rectTransform()->stretch(20, 6, 20, 6);
    text->vAlign = VAlign::Middle;
    text->wordWrap = false;
    Label* hint = label(frame->node(), "Placeholder", placeholder, size.y * 0.4f, Color(0.55f, 0.55f, 0.55f));
    // Same margins, font size and alignment as the text label, so typed text appears where the
    // hint stood.
    hint->rectTransform()->stretch(20, 6, 20, 6);
    hint->vAlign = VAlign::Middle;
    hint->wordWrap = false;
    f->textLabel = text;
    f->placeholder = hint;
    return f;
}

}  // namespace engine::ui
