#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

// An on/off switch over an engine toggle: the knob stretches as it slides,
// and the background takes the colour of the new state.
class switchScript : public engine::Component {
public:
    engine::Node* select_Trans = nullptr;  // the knob
    engine::ui::Image* bgColor = nullptr;
    engine::ui::Toggle* toggle = nullptr;
    float timeoffset = 0.2f;
    // The on state shows color_OFF: the names are kept as the scenes set them.
    engine::Color color_ON{0.80f, 0.80f, 0.80f};
    engine::Color color_OFF{0.30f, 0.62f, 0.36f};
    float toggle_moveposition = 35;

    void refreshSwitch(bool status, bool isfast);

    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "switchScript"; }

private:
    int subscription_ = 0;
};
