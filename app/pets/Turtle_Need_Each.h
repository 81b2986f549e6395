#pragma once
#include <vector>

#include "app/pets/FruitCounterRules.h"
#include "app/pets/TapGamePanel.h"
#include "engine/core/Component.h"

// The fruit counter: each tap sets out one more fruit; after the last, the
// done button closes the game.
class Turtle_Need_Each : public engine::Component {
public:
    std::vector<engine::Node*> Fruits;
    engine::Node* doneButton = nullptr;
    TapGamePanel panel;
    FruitCounterRules rules;

    static Turtle_Need_Each* build(engine::Node* parent, const std::string& fruitSprite, int count);
    void onEnable() override;
    void Tap();
    std::string typeName() const override { return "Turtle_Need_Each"; }
};
