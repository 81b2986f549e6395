#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

// The ripe fruit on a tile and its pop when it grows: the fruit rises out of
// the ground and a shine flares behind it for a moment.
class PlotFruitScript : public engine::Component {
public:
    // Builds the shine and the fruit under a tile (the shine behind).
    static PlotFruitScript* create(engine::Node* tile, float cell);

    // Shows the fruit at rest (a redraw), without the pop.
    void ShowStill(const std::string& sprite);
    void ShowEffect(const std::string& sprite);
    void Hide();
    // Ends a running pop or hop at the fruit's rest.
    void settle();
    engine::Node* shine() const { return shine_; }

    std::string typeName() const override { return "PlotFruitScript"; }

private:
    engine::ui::Image* sp_ = nullptr;
    engine::Node* shine_ = nullptr;
    float rise_ = 0;
};
