/*
 * Builds the introduction window on the shared half-dialog layout and fills it with a scrolling
 * list. One row is made for each id in the shop catalogue, each with a portrait, a name and a
 * description, and each placed by its index. Everything is set while building, so the component
 * itself holds no state.
 */
#include "app/pets/Half_Info_TurtleIntro.h"

#include "app/core/ObjectInSceenInfo.h"
#include "app/pets/TurtlePictures.h"
#include "app/pets/TurtleShopCatalogue.h"
#include "app/pets/TurtleShopItemScript.h"
#include "app/ui/HalfDialogLayout.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Node;
namespace ui = engine::ui;

namespace {
constexpr float kRow = 190;

ui::Label* rowText(Node* parent, const char* name, float size, float top, float height) {
    ui::Label* l = ui::UiFactory::label(parent, name, "", size, Color(0.24f, 0.18f, 0.10f));
    l->hAlign = ui::HAlign::Left;
    l->vAlign = ui::VAlign::Middle;
    l->raycastTarget = false;
    auto* rt = l->rectTransform();
    // The anchors span the parent's top edge, so the width follows the row: it starts at 190 and
    // is 210 narrower, which leaves 20 free on the right. In a row 900 wide the text is 690 wide.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {190, -top};
    rt->sizeDelta = {-210, height};
    return l;
}
}  // namespace

Node* Half_Info_TurtleIntro::build(Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, "info_turtleintro", false);
    d.root->addComponent<Half_Info_TurtleIntro>();
    Node* panel = d.window->WindowTrans;
    ui::RectTransform::of(panel)->sizeDelta = {-60, 2000};
    d.title->setText(engine::Localization::get("UI/Window_info_turtleintro"));
    // The layout's own subtitle and body text give their room to the list.
    d.subtitle->node()->setActive(false);
    d.body->node()->setActive(false);
    d.yesText->setText(engine::Localization::get("Pets/Intro_Done"));
    d.window->closeButtons = {d.yes};

    ui::ScrollView* list = ui::UiFactory::scrollView(panel, "List", {900, 1500});
    auto* lrt = ui::RectTransform::of(list->node());
    lrt->anchorMin = lrt->anchorMax = {0.5f, 1};
    lrt->pivot = {0.5f, 1};
    // The list runs from 210 to 1710 below the panel's top, between the title and the button.
    lrt->anchoredPosition = {0, -210};
    ui::RectTransform* content = list->content.get();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    // The scroll range is fixed at 12 * 190 = 2280, so it has to change along with the number of
    // ids in the catalogue.
    content->sizeDelta = {0, 12 * kRow};
    for (size_t i = 0; i < TurtleShopCatalogue::pet_ids.size(); ++i) {
        const int id = TurtleShopCatalogue::pet_ids[i];
        Node* row = ui::UiFactory::node(content->node(), "Turtle_" + std::to_string(id));
        auto* rt = ui::RectTransform::of(row);
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        // Rows hang down from the content's top, so row 3 starts at -570.
        rt->anchoredPosition = {0, -float(i) * kRow};
        rt->sizeDelta = {0, kRow};
        ui::Image* pic = ui::UiFactory::image(row, "Picture", Color::white(), {160, 160});
        pic->setSprite(TurtlePictures::portrait(id));
        pic->raycastTarget = false;
        auto* prt = pic->rectTransform();
        prt->anchorMin = prt->anchorMax = {0, 0.5f};
        prt->pivot = {0, 0.5f};
        // The picture covers 10 to 170 across, 20 short of where the texts start.
        prt->anchoredPosition = {10, 0};
        // The name takes 18 to 82 of the row's 190 and the description 84 to 180, so the two don't
        // overlap.
        ui::Label* name = rowText(row, "Name", 44, 18, 64);
        name->bold = true;
        name->setText(ObjectInSceenInfo::GetTurtleText(id));
        ui::Label* info = rowText(row, "Info", 34, 84, 96);
        info->vAlign = ui::VAlign::Top;
        info->setText(TurtleShopItemScript::spokenInfo(ObjectInSceenInfo::GetTurtleInfoText(id)));
        LocaleFontApplier::ApplyFont(name);
        LocaleFontApplier::ApplyFont(info);
    }
    for (auto* l : {d.title, d.yesText}) LocaleFontApplier::ApplyFont(l);
    return d.root;
}
