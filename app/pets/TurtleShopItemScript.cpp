/*
 * Builds a shop row once, fills it for a kind of turtle, and passes a tap on towards the purchase.
 * The buy button, its grey twin and the owned mark share the bottom right corner, and Init turns
 * exactly one of them on. No separate state is stored: state reads back which of the three is
 * active, and Buy refuses to run unless the buy button is showing. Init must run before a row is
 * used, since it sets the id and price that Buy hands over.
 */
#include "app/pets/TurtleShopItemScript.h"

#include "app/core/ObjectInSceenInfo.h"
#include "app/core/Utilities.h"
#include "app/orchard/OrchardService.h"
#include "app/core/Data_Plot.h"
#include "app/pets/EggScript.h"
#include "app/pets/TurtlePictures.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Node;
namespace ui = engine::ui;

namespace {
const Color kInk(0.24f, 0.18f, 0.10f);
const Color kMuted(0.42f, 0.36f, 0.28f);

// Both anchors sit on one point, so the rect does not stretch with its parent and size is its full
// size.
ui::RectTransform* placed(Node* n, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size) {
    auto* rt = ui::RectTransform::ensure(n);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Anchor and pivot are both the top left corner, so a negative y moves down: the name at -30 with
// height 80 ends at -110, just above the description at -112. The text starts empty and Init fills
// it.
ui::Label* text(Node* parent, const char* name, float size, Color color, engine::Vec2 pos, engine::Vec2 box) {
    ui::Label* l = ui::UiFactory::label(parent, name, "", size, color);
    l->hAlign = ui::HAlign::Left;
    l->vAlign = ui::VAlign::Middle;
    l->raycastTarget = false;
    placed(l->node(), {0, 1}, {0, 1}, pos, box);
    return l;
}

// The buy button's look: its picture with the fruit and the price over it.
Node* priceButton(Node* parent, const char* name, const char* sprite, ui::Image*& fruit, ui::Label*& price) {
    ui::Image* img = ui::UiFactory::image(parent, name, Color::white(), {300, 106});
    img->setSprite(sprite);
    placed(img->node(), {1, 0}, {1, 0}, {-36, 34}, {300, 106});
    // The fruit and price go back through the reference parameters, because Init has to change
    // them for each kind.
    fruit = ui::UiFactory::image(img->node(), "FruitImage", Color::white(), {64, 64});
    fruit->raycastTarget = false;
    placed(fruit->node(), {0, 0.5f}, {0, 0.5f}, {26, 4}, {64, 64});
    price = ui::UiFactory::label(img->node(), "PriceText", "", 42, Color::white());
    price->bold = true;
    price->hAlign = ui::HAlign::Center;
    price->vAlign = ui::VAlign::Middle;
    price->raycastTarget = false;
    // The fruit covers x 26 to 90 and the price 96 to 286, so they stay apart inside the 300 wide
    // picture.
    placed(price->node(), {0, 0}, {0, 0}, {96, 4}, {190, 96});
    return img->node();
}
}  // namespace

TurtleShopItemScript* TurtleShopItemScript::build(Node* parent, int row, float width) {
    ui::Image* card = ui::UiFactory::image(parent, "Item_" + std::to_string(row), Color::white(), {width, 330});
    auto* item = card->node()->addComponent<TurtleShopItemScript>();
    item->TurtleImage = ui::UiFactory::image(card->node(), "TurtleImage", Color::white(), {240, 240});
    item->TurtleImage->raycastTarget = false;
    item->TurtleImage->preserveAspect = true;
    // The pivot is the picture's centre, so x 165 with width 240 covers 45 to 285 and leaves a gap
    // before the text at 320.
    placed(item->TurtleImage->node(), {0, 0.5f}, {0.5f, 0.5f}, {165, 0}, {240, 240});
    // The 360 taken off is the 320 on the left plus a margin of 40 on the right.
    item->NameText = text(card->node(), "NameText", 52, kInk, {320, -30}, {width - 360, 80});
    item->NameText->bold = true;
    item->InfoText = text(card->node(), "InfoText", 34, kMuted, {320, -112}, {width - 360, 100});
    item->InfoText->vAlign = ui::VAlign::Top;
    item->BuyButtonGO = priceButton(card->node(), "BuyButton", "turtles/shop/buy", item->FruitImage, item->PriceText);
    ui::Button* buy = item->BuyButtonGO->addComponent<ui::Button>();
    // The grey twin has a fruit and price of its own, so a change to one pair must be made to the
    // other as well. It gets no Button component.
    item->BuyButtonGreyGO = priceButton(card->node(), "BuyButtonGrey", "turtles/shop/buy_grey", item->FruitImage2, item->PriceText2);
    item->BuyButtonGreyGO->getComponent<ui::Image>()->raycastTarget = false;
    ui::Image* have = ui::UiFactory::image(card->node(), "HaveButton", Color::white(), {250, 106});
    have->setSprite("turtles/shop/owned");
    have->raycastTarget = false;
    placed(have->node(), {1, 0}, {1, 0}, {-36, 34}, {250, 106});
    ui::Label* haveText = ui::UiFactory::label(have->node(), "Text", engine::Localization::get("Pets/Shop_Owned"), 40, Color(0.22f, 0.50f, 0.26f));
    haveText->bold = true;
    haveText->hAlign = ui::HAlign::Center;
    haveText->vAlign = ui::VAlign::Middle;
    haveText->raycastTarget = false;
    placed(haveText->node(), {0, 0}, {0, 0}, {88, 0}, {150, 106});
    item->HaveButtonGO = have->node();
    // The click keeps a handle and tests it before calling Buy, so it does not rely on the raw
    // pointer outliving the button.
    engine::Handle<TurtleShopItemScript> self(item);
    buy->onClick.add([self] {
        if (self) self->Buy();
    });
    return item;
}

void TurtleShopItemScript::Init(int petId, const std::string& name, const std::string& info, int price, bool owned,
                                bool canBuy) {
    pet_id = petId;
    pet_price = price;
    NameText->setText(name);
    InfoText->setText(spokenInfo(info));
    // The card picture sits on the same node as this component, as build arranged it. Ids 5 to 10
    // get the worker card.
    if (auto* card = node()->getComponent<ui::Image>())
        card->setSprite(TurtleShopCatalogue::isWorker(petId) ? "turtles/shop/card_worker" : "turtles/shop/card");
    TurtleImage->setSprite(TurtlePictures::portrait(petId));
    const std::string fruit = OrchardService::get().fruitSprite(Data_Plot::orchard_id);
    FruitImage->setSprite(fruit);
    FruitImage2->setSprite(fruit);
    PriceText->setText(Utilities::FormatQuantity(price));
    PriceText2->setText(Utilities::FormatQuantity(price));
    for (auto* l : {NameText, InfoText, PriceText, PriceText2}) LocaleFontApplier::ApplyFont(l);
    // Owned outranks canBuy: with both true only the owned mark shows. The three conditions cover
    // every case without overlap, which state relies on.
    BuyButtonGO->setActive(!owned && canBuy);
    BuyButtonGreyGO->setActive(!owned && !canBuy);
    HaveButtonGO->setActive(owned);
}

std::string TurtleShopItemScript::spokenInfo(const std::string& info) {
    const std::string lang = engine::Localization::currentLanguage();
    // Any language code other than these two takes the prefix, so a newly added language gets it
    // too unless it is listed here.
    return lang == "ja" || lang == "ko" ? info : ObjectInSceenInfo::GetLanguage("我") + info;
}

TurtleShopCatalogue::RowState TurtleShopItemScript::state() const {
    // activeSelf looks at the node's own flag, so the answer stays the same while the whole shop
    // is hidden.
    if (HaveButtonGO->activeSelf()) return TurtleShopCatalogue::RowState::Owned;
    return BuyButtonGO->activeSelf() ? TurtleShopCatalogue::RowState::Buy : TurtleShopCatalogue::RowState::Grey;
}

void TurtleShopItemScript::Buy() {
    // Unlike state, this asks for the whole hierarchy, so a call from script is refused when the
    // row or the shop around it is hidden, and also when the row is grey or owned.
    if (!BuyButtonGO->activeInHierarchy()) return;
    SoundService::get().playClick();
    // These are static, so they hold the last row tapped. They are set before the confirmation
    // opens so that it never starts with the previous row's turtle.
    EggScript::pet_id = pet_id;
    EggScript::pet_price = pet_price;
    HubService::get().openSureToAction(2);
}
