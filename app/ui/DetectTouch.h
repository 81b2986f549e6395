#pragma once
#include "engine/core/Component.h"

// Hides its marker at the next press anywhere, then stays off until the
// marker is shown and this is enabled again.
class DetectTouch : public engine::Component {
public:
    void update() override;
    // Switched off with its marker, it stays off until enabled again.
    void onDisable() override { setEnabled(false); }
    std::string typeName() const override { return "DetectTouch"; }
};
