#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Label;
}

// Gives the label on its node the font size of the screen class, each time
// it is enabled (both the size and the auto-size maximum).
class fontSizeHandler : public engine::Component {
public:
    float size_Wide = 36, size_Tall = 36, size_Tablet = 36;
    engine::Handle<engine::ui::Label> theText;
    bool isChangeBySettings = true;  // kept for the settings' text-size option; not read here

    void onEnable() override;
    std::string typeName() const override { return "fontSizeHandler"; }
};
