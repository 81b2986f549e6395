#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

// What every panel that slides in from the right shares: its back buttons
// close the top panel with a click, and each time it shows it whooshes in.
class RightWindowScript : public engine::Component {
public:
    std::vector<engine::ui::Button*> backButton;

    void start() override;
    void onEnable() override;
    std::string typeName() const override { return "RightWindowScript"; }
};
