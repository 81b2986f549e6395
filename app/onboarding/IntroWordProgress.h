#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Label;
}

// The welcome page's bar that fills while its counter runs up to 10,000 words.
class IntroWordProgress : public engine::Component {
public:
    engine::Node* bar = nullptr;    // scaled along x from 0 to 1
    engine::Node* stuff = nullptr;  // rides along to local x 400
    engine::ui::Label* text = nullptr;

    void Anim();
    std::string typeName() const override { return "IntroWordProgress"; }
};
