#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

// The ripening fruit of the tour's harvest picture: each time the picture
// shows, the current orchard's fruit pops up over the plot with a shine
// behind it that flares and fades.
class TurtleIntroPlotFruitScript : public engine::Component {
public:
    engine::ui::Image* SP = nullptr;
    engine::ui::Image* ShineSP = nullptr;
    float theScale = 1;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "TurtleIntroPlotFruitScript"; }

private:
    void play();
    uint64_t timer_ = 0;
};
