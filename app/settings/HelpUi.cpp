/*
 * Makes the header band and round sprite button used by the help and contact panels. The header
 * function builds the band and its title, then gets its back button from roundButton and attaches
 * the click action; other callers of roundButton attach their own. The title label is returned so
 * that a panel can change it later.
 */
#include "app/settings/HelpUi.h"

#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;

namespace HelpUi {

ui::Button* roundButton(Node* parent, const std::string& name, const std::string& sprite, float size) {
    ui::Image* bg = ui::UiFactory::image(parent, name, Color::white(), {size, size});
    bg->setSprite(sprite);
    return bg->node()->addComponent<ui::Button>();
}

ui::Label* header(Node* root, const std::string& title) {
    ui::Image* band = ui::UiFactory::image(root, "Header", Color(0.93f, 0.90f, 0.80f));
    auto* rt = band->rectTransform();
    // Anchored along the whole top edge, so a width of 0 in sizeDelta means exactly the parent's
    // width.
    rt->setAnchors({0, 1}, {1, 1});
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, kHeaderH};
    rt->anchoredPosition = {0, 0};
    ui::Label* l = ui::UiFactory::label(band->node(), "Title", title, 64, kInk);
    l->rectTransform()->stretch(200, 0, 200, 40);
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    l->bold = true;
    l->wordWrap = false;
    // A long title stays on one line and shrinks from 64 down to 36 at the least.
    l->autoSize = true;
    l->maxSize = 64;
    l->minSize = 36;
    l->raycastTarget = false;
    LocaleFontApplier::ApplyFont(l);
    ui::Button* back = roundButton(band->node(), "BackButton", "help/Back", 120);
    auto* brt = ui::RectTransform::of(back->node());
    brt->setAnchors({0, 0.5f}, {0, 0.5f});
    brt->anchoredPosition = {110, -20};
    back->onClick.add([] {
        SoundService::get().playClick();
        HubService::get().closeTopRight();
    });
    return l;
}

}  // namespace HelpUi
