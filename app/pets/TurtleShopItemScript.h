#pragma once
#include <string>

#include "app/pets/TurtleShopCatalogue.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// One row of the turtle shop: the kind's picture, name and description, and
// its price on the buy button (greyed when the fruit falls short), or the
// owned mark. Only the buy button reacts: it names the turtle and its price
// to the egg and asks for the purchase to be confirmed.
class TurtleShopItemScript : public engine::Component {
public:
    engine::ui::Label* NameText = nullptr;
    engine::ui::Label* InfoText = nullptr;
    engine::ui::Image* TurtleImage = nullptr;
    engine::ui::Image* FruitImage = nullptr;
    engine::ui::Image* FruitImage2 = nullptr;
    engine::ui::Label* PriceText = nullptr;
    engine::ui::Label* PriceText2 = nullptr;
    engine::Node* BuyButtonGO = nullptr;
    engine::Node* BuyButtonGreyGO = nullptr;
    engine::Node* HaveButtonGO = nullptr;
    int pet_id = -1;
    int pet_price = 0;

    // A row `width` wide under `parent`, named "Item_<row>".
    static TurtleShopItemScript* build(engine::Node* parent, int row, float width);
    // Fills the row; `info` gets the "I" prefix except in Japanese and Korean.
    void Init(int petId, const std::string& name, const std::string& info, int price, bool owned, bool canBuy);
    TurtleShopCatalogue::RowState state() const;
    // A kind's description as the turtle says it: after "I" in Chinese (the
    // descriptions are written to follow it); Japanese and Korean read whole.
    static std::string spokenInfo(const std::string& info);
    // The buy button's tap (also the script's).
    void Buy();

    std::string typeName() const override { return "TurtleShopItemScript"; }
};
