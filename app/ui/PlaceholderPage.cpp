/*
 * Builds a simple page in code: an inactive, stretched root named after the entry's key, filled by
 * the builder for its window kind. Each builder adds a background, a title and one bottom button.
 * Full and half pages hand their buttons to a window script on the root, while the right page
 * wires its button to UIController itself.
 */
#include "app/ui/PlaceholderPage.h"

#include "app/ui/FullWindowScript.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/UIController.h"
#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Node;
using namespace engine::ui;

namespace {

const Color kPaper{0.98f, 0.97f, 0.93f};
const Color kInk{0.17f, 0.20f, 0.18f};
const Color kLeaf{0.30f, 0.62f, 0.36f};

// Hangs from the parent's top edge, `top` units down, and stretches with its width. The -120
// leaves 60 units free on each side, so a parent 1080 wide gives a title 960 wide.
Label* title(Node* parent, const std::string& key, float top) {
    Label* l = UiFactory::label(parent, "Title", engine::Localization::get(WindowTable::titleTerm(key)), 72, kInk);
    l->bold = true;
    l->hAlign = HAlign::Center;
    auto* rt = l->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -top};
    rt->sizeDelta = {-120, 110};
    return l;
}

// Anchor and pivot both sit at the bottom centre, so the button's lower edge stays 80 units above
// the parent's.
Button* bottomButton(Node* parent, const char* name, const char* term) {
    Button* b = UiFactory::button(parent, name, engine::Localization::get(term), {420, 130}, kLeaf);
    auto* rt = RectTransform::of(b->node());
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 80};
    return b;
}

Node* fullPage(Node* root, const WindowEntry& e) {
    Image* bg = UiFactory::image(root, "Background", kPaper);
    bg->rectTransform()->stretch();
    title(root, e.key, 180);
    Button* close = bottomButton(root, "Close_Button", "UI/Close");
    auto* w = root->addComponent<FullWindowScript>();
    w->closeButton = close;
    return root;
}

Node* rightPage(Node* root, const WindowEntry& e) {
    Image* bg = UiFactory::image(root, "Background", Color(0.95f, 0.97f, 0.99f));
    bg->rectTransform()->stretch();
    title(root, e.key, 180);
    Button* back = bottomButton(root, "Back_Button", "UI/Back");
    back->onClick.add([] {
        SoundService::get().playClick();
        // The controller is looked up at the click, not at build time, and without one the click
        // only makes its sound.
        if (UIController::me) UIController::me->closeTopRight();
    });
    return root;
}

// The transparent full-screen image doubles as a button behind the panel. The CanvasGroup sits on
// the panel, not on the root, so its alpha covers the card, title and close button but leaves the
// backdrop alone.
Node* halfPage(Node* root, const WindowEntry& e) {
    Image* black = UiFactory::image(root, "BlackBG", Color(0, 0, 0, 0));
    black->rectTransform()->stretch();
    Button* blackButton = black->node()->addComponent<Button>();
    Node* panel = UiFactory::node(root, "Window");
    auto* prt = RectTransform::of(panel);
    prt->anchorMin = {0, 0};
    prt->anchorMax = {1, 0};
    prt->pivot = {0.5f, 0};
    prt->sizeDelta = {-60, 900};
    prt->anchoredPosition = {0, 40};
    auto* cg = panel->addComponent<CanvasGroup>();
    Image* card = UiFactory::image(panel, "Card", kPaper);
    card->rectTransform()->stretch();
    card->cornerRadius = 48;
    title(panel, e.key, 90);
    Button* close = bottomButton(panel, "Close_Button", "UI/Close");
    auto* w = root->addComponent<HalfWindowScript>();
    w->blackImage = black;
    w->addBlurredBackdrop();
    w->blackBGButton = blackButton;
    w->closeButtons = {close};
    w->CG = cg;
    w->WindowTrans = panel;
    w->isTA = e.kind == WindowKind::Activity;
    // Both kinds share this builder and differ only here: Activity gives isTA true and animType 0,
    // Half gives false and 1.
    w->animType = w->isTA ? 0 : 1;
    return root;
}

}  // namespace

Node* PlaceholderPage::build(Node* parent, const WindowEntry& entry) {
    Node* root = Node::create(entry.key, parent);
    root->setActive(false);
    RectTransform::ensure(root)->stretch();
    switch (entry.kind) {
        case WindowKind::Full: return fullPage(root, entry);
        case WindowKind::Right: return rightPage(root, entry);
        case WindowKind::Half:
        case WindowKind::Activity: return halfPage(root, entry);
    }
    // Only a kind outside the four cases gets here, and its page is the bare root.
    return root;
}
