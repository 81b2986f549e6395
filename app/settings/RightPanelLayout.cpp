/*
 * Builds the shared frame of a panel from back to front: background, title bar with its back
 * button, then an empty body. The caller gets the pointers and adds its own component and content.
 */
#include "app/settings/RightPanelLayout.h"

#include "app/settings/RightWindowScript.h"
#include "app/settings/SettingsLook.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using namespace engine::ui;

RightPanelLayout RightPanelLayout::build(Node* parent, const std::string& key) {
    RightPanelLayout p;
    p.root = Node::create(key, parent);
    p.root->setActive(false);
    RectTransform::ensure(p.root)->stretch();
    Image* bg = UiFactory::image(p.root, "Background", SettingsLook::kPaper);
    bg->rectTransform()->stretch();

    Image* bar = UiFactory::image(p.root, "TitleBar", SettingsLook::kLeafPale);
    auto* brt = bar->rectTransform();
    // Anchored to both upper corners, so a width of 0 in sizeDelta means as wide as the page; only
    // the height is fixed.
    brt->anchorMin = {0, 1};
    brt->anchorMax = {1, 1};
    brt->pivot = {0.5f, 1};
    brt->anchoredPosition = {0, 0};
    brt->sizeDelta = {0, SettingsLook::kBarHeight};
    p.title = SettingsLook::centredLine(bar->node(), "Title", 64, SettingsLook::kInk);
    p.title->bold = true;

    p.back = UiFactory::button(bar->node(), "Back_Button", "", {150, 130}, SettingsLook::kLeaf);
    SettingsLook::backArrow(p.back->node());
    auto* k = RectTransform::of(p.back->node());
    k->anchorMin = k->anchorMax = {0, 0};
    k->pivot = {0, 0};
    k->anchoredPosition = {40, 30};

    p.body = UiFactory::node(p.root, "Body");
    // Leaves 60 free on three sides and, at the top, the bar's height plus 40.
    RectTransform::of(p.body)->stretch(60, 60, 60, SettingsLook::kBarHeight + 40);

    p.window = p.root->addComponent<RightWindowScript>();
    // RightWindowScript connects its buttons in start(), so the list must be filled before that
    // runs.
    p.window->backButton = {p.back};
    return p;
}
