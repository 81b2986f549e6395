/*
 * Builds the widgets and the dialog shell that the orchard's screens share, and fades nodes in and
 * out. The fades work through a CanvasGroup on the node, which is added at the first fade if it is
 * missing.
 */
#include "app/orchard/OrchardUi.h"

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;

ui::Label* OrchardUi::centredLabel(engine::Node* parent, const std::string& name, const std::string& text, float size,
                                   engine::Color color, engine::Vec2 pos, float width) {
    ui::Label* l = ui::UiFactory::label(parent, name, text, size, color);
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    // The box is half a line taller than the text: size 40 gives a height of 60.
    l->rectTransform()->sizeDelta = {width, size * 1.5f};
    l->rectTransform()->anchoredPosition = pos;
    return l;
}

#include "app/ui/HalfWindowScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "engine/tween/NodeTweens.h"

OrchardUi::HalfShell OrchardUi::halfShell(engine::Node* parent, const std::string& key, float height, bool activity) {
    HalfShell s;
    s.root = engine::Node::create(key, parent);
    // Switched off before anything is added, so the window script has all its fields by the time
    // the hub activates the root.
    s.root->setActive(false);
    ui::RectTransform::ensure(s.root)->stretch();
    ui::Image* black = ui::UiFactory::image(s.root, "BlackBG", engine::Color(0, 0, 0, 0));
    black->rectTransform()->stretch();
    auto* blackButton = black->node()->addComponent<ui::Button>();
    s.panel = ui::UiFactory::node(s.root, "Window");
    auto* prt = ui::RectTransform::of(s.panel);
    // Anchor and pivot are both at the bottom centre, so the height grows upwards: a card 600 tall
    // spans 120 to 720 above the root's lower edge.
    prt->anchorMin = prt->anchorMax = {0.5f, 0};
    prt->pivot = {0.5f, 0};
    prt->sizeDelta = {950, height};
    prt->anchoredPosition = {0, 120};
    auto* cg = s.panel->addComponent<ui::CanvasGroup>();
    ui::Image* card = ui::UiFactory::image(s.panel, "Card", engine::Color(0.99f, 0.97f, 0.91f));
    card->rectTransform()->stretch();
    card->cornerRadius = 48;
    s.window = s.root->addComponent<HalfWindowScript>();
    s.window->blackImage = black;
    s.window->addBlurredBackdrop();
    s.window->blackBGButton = blackButton;
    s.window->CG = cg;
    s.window->WindowTrans = s.panel;
    s.window->isTA = activity;
    s.window->animType = activity ? 0 : 1;
    return s;
}

ui::Button* OrchardUi::button(engine::Node* parent, const std::string& name, const std::string& term, engine::Vec2 pos,
                              engine::Vec2 size) {
    ui::Button* b = ui::UiFactory::button(parent, name, engine::Localization::get(term), size);
    ui::RectTransform::of(b->node())->anchoredPosition = pos;
    return b;
}

namespace {
ui::CanvasGroup* group(engine::Node* n) {
    auto* g = n->getComponent<ui::CanvasGroup>();
    return g ? g : n->addComponent<ui::CanvasGroup>();
}
}  // namespace

void OrchardUi::fadeIn(engine::Node* n, float seconds, float delay) {
    if (!n) return;
    ui::CanvasGroup* g = group(n);
    // Stops a fade out still under way, whose completion would hide the node again.
    engine::killTweens(n);
    // Set before the node is activated, so it doesn't flash at full strength; during the delay it
    // is active but transparent.
    g->alpha = 0;
    n->setActive(true);
    ui::tweenAlpha(g, 1, seconds).setDelay(delay);
}

void OrchardUi::fadeOut(engine::Node* n, float seconds, std::function<void()> done) {
    if (!n) return;
    ui::CanvasGroup* g = group(n);
    engine::killTweens(n);
    ui::tweenAlpha(g, 0, seconds).onComplete([n, g, done = std::move(done)] {
        n->setActive(false);
        // Restored once hidden, so a plain setActive(true) later shows the node opaque.
        g->alpha = 1;
        // Runs last, so the callback finds the node hidden and may show it again.
        if (done) done();
    });
}
