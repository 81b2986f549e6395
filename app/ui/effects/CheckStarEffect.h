#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"

// The burst on a word's star when it is starred: the star pops up with a
// bounce while a ring grows behind it, see-through all along.
class CheckStarEffect : public engine::Component {
public:
    engine::Node* Trans1 = nullptr;
    engine::Node* Trans2 = nullptr;
    engine::ui::Graphic* TransImage1 = nullptr;
    engine::ui::Graphic* TransImage2 = nullptr;

    void ShowEffect();
    void onDisable() override;
    std::string typeName() const override { return "CheckStarEffect"; }
};

// The reverse, when the star is taken off: it fades away and springs back.
class CheckStarEffect_Uncheck : public engine::Component {
public:
    engine::ui::Graphic* img = nullptr;
    engine::Node* trans = nullptr;

    void ShowEffect();
    void onDisable() override;
    std::string typeName() const override { return "CheckStarEffect_Uncheck"; }
};
