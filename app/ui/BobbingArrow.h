#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

// An arrow that bobs up and down to point at something, only while it is
// shown: a hidden arrow keeps no tween running, so the app can rest.
class BobbingArrow : public engine::Component {
public:
    float to = -20;  // the anchored y it bobs to
    float seconds = 0.6f;

    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "BobbingArrow"; }

private:
    engine::Tween bob_;
    float restY_ = 0;
};
