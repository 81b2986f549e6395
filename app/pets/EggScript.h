#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui

// The egg of the hatching scene. Each time its object is switched on it
// shows whole, and after a while a hand hints to tap it; every press cracks
// it one stage further (at most one press counts in half a second), and the
// last stage hatches it: the egg fades, the turtle is bought and lands, a
// burst of light fills the view, then the orchard comes back with a banner
// naming the newborn.
class EggScript : public engine::Component, public engine::ui::PointerDownHandler {
public:
    // The turtle being bought and its price, set by the shop row.
    static inline int pet_id = -1;
    static inline int pet_price = 0;

    // The crack stages, whole first: their number less one is the taps to hatch.
    std::vector<std::string> sp;
    engine::ui::Image* img = nullptr;
    engine::Node* ShadowGO = nullptr;
    engine::ui::CanvasGroup* EggCG = nullptr;
    engine::Node* trans = nullptr;  // what shakes and wobbles
    engine::ui::RectTransform* TriggerRectTrans = nullptr;
    engine::ui::CanvasGroup* CG_HintText = nullptr;
    engine::ui::CanvasGroup* CG_Hand = nullptr;
    engine::ui::RectTransform* RectTrans_Hand = nullptr;
    engine::Node* GlowTrans = nullptr;
    engine::ui::Image* GlowImage = nullptr;
    engine::Color color1{1.0f, 0.851f, 0.690f};  // turtles with a word game
    engine::Color color2{0.784f, 0.933f, 0.722f};  // workers

    int which = 0;
    float strength = 1;
    float strength_offset = 0;
    float time_offset = 0.4f;
    bool isDone = false;
    float startDirection = 1;
    bool isFocus = false;

    // Buys the turtle when the egg has faded; true when it was bought. The
    // default buys through the pet manager.
    std::function<bool(int petId, int price)> createPet;
    // Runs when the finale hides the egg (the scene puts itself away).
    std::function<void()> onFinished;

    // The egg under `parent`, sized for the field (its tap area covers the screen).
    static EggScript* build(engine::Node* parent);

    void onEnable() override;
    void onPointerDown(engine::ui::PointerEvent& e) override;
    // One press on the tap area.
    void Tap();
    std::string typeName() const override { return "EggScript"; }

private:
    void Hatch();
    void Finale();
    bool bought_ = false;
};
