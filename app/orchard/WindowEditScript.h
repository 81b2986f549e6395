#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui

// The decoration edit overlay: a button on each decorated object of the
// scene, following it every frame, over a bottom bar. Any of its buttons asks
// the hub for the decoration half ("deco") and hides the overlay; no such
// half is registered, so the request opens nothing.
class WindowEditScript : public engine::Component {
public:
    static constexpr const char* kDecoHalf = "deco";
    // A camera's view of the world: the screen point of a world point.
    using Camera = std::function<engine::Vec3(engine::Vec3 world)>;

    std::vector<engine::Node*> Objects;
    std::vector<engine::ui::Button*> Buttons;
    Camera cam;
    // The second set, seen by another camera and placed with its own offset.
    std::vector<engine::Node*> Objects2;
    std::vector<engine::ui::Button*> Buttons2;
    Camera cam2;
    engine::ui::CanvasGroup* CG = nullptr;
    engine::ui::CanvasGroup* BottomCG = nullptr;
    engine::Node* BottomTrans = nullptr;

    // Where the second set's buttons go for a screen point of `cam2`: every
    // frame, and (with `atStart`) the first placement, which lasts until then.
    static engine::Vec3 secondPlacement(engine::Vec3 screen, bool atStart);

    void OnObjectButton();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    std::string typeName() const override { return "WindowEditScript"; }

private:
    void place(bool atStart);
};
