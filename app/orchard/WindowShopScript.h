#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

// The decoration shop's tabs: the selected tab shows its highlight image in
// place of its button, and its content page; every other tab its button.
// The three lists are indexed alike.
class WindowShopScript : public engine::Component {
public:
    std::vector<engine::ui::Button*> Buttons;
    std::vector<engine::Node*> ButtonImageGOs;
    std::vector<engine::Node*> Contents;

    void SelectTab(int index);
    int selected() const { return selected_; }

    void start() override;
    std::string typeName() const override { return "WindowShopScript"; }

private:
    int selected_ = -1;
};
