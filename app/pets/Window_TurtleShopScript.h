#pragma once
#include <array>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui
class FullWindowScript;
class TurtleShopItemScript;

// The turtle shop: the current orchard's twelve kinds with their prices in
// its fruit, what it owns marked. While it is open the orchard's camera moves
// behind it to where the egg will hatch.
class Window_TurtleShopScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Window_TurtleShop";
    static inline Window_TurtleShopScript* me = nullptr;

    std::array<TurtleShopItemScript*, 12> turtleShopItemScripts{};
    engine::ui::Label* TitleText = nullptr;
    engine::ui::Button* infoButton = nullptr;
    FullWindowScript* window = nullptr;
    // Closed for the egg scene, which takes the camera on from here.
    bool leavingForEgg = false;

    static engine::Node* build(engine::Node* parent);

    void awake() override;
    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "Window_TurtleShopScript"; }
};
