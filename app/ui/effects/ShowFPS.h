#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Label.h"

// A frame-rate readout for development: frames counted over each interval
// of real time, shown as "FPS: " and the rate.
class ShowFPS : public engine::Component {
public:
    float updateInterval = 0.5f;
    engine::ui::Label* label = nullptr;  // where the readout is shown, when set

    double lastInterval = 0;  // state
    int frames = 0;           // state
    float fps = 0;            // state

    void start() override;
    void update() override;
    std::string typeName() const override { return "ShowFPS"; }
};
