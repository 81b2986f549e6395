#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Keeps its rectangle inside the screen's safe area (out of notches and
// rounded corners). Put it on a full-screen child of a root canvas.
class SafeArea : public Component {
public:
    void awake() override;
    void lateUpdate() override;
    std::string typeName() const override { return "SafeArea"; }
};

}  // namespace engine::ui
