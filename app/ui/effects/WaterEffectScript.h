#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Image;
}

// The rain over a watered plot: a cloud drifts down over it and fades in,
// lets its drops fall one after another, each with a splash where it lands,
// then rises and fades away; the effect puts itself away 1.95 s after it
// starts. The last five drops and the last six splashes of the set are spare
// and stay hidden.
class WaterEffectScript : public engine::Component {
public:
    static constexpr float kSeconds = 1.95f;

    std::vector<engine::Node*> drops;
    std::vector<engine::Node*> grounds;  // the splashes, at ground level
    engine::ui::Image* CloudSP = nullptr;
    engine::Node* CloudTrans = nullptr;
    // One scene unit in the parent's local space: the heights below are in it.
    float unit = 1;

    // Places the effect at `pos` (in its parent's local space), half a unit
    // up, and starts it from its beginning.
    void Init(engine::Vec2 pos);
    bool playing() const;

    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "WaterEffectScript"; }

    // The drops' delays from the start of the rain.
    static float dropDelay(int j) { return static_cast<float>(j % 4) * 0.1f + static_cast<float>(j) * 0.15f; }
    // Number of drops and splashes that play.
    int dropsShown() const { return drops.size() > 5 ? static_cast<int>(drops.size()) - 5 : 0; }
    int splashesShown() const { return grounds.size() > 6 ? static_cast<int>(grounds.size()) - 6 : 0; }

    // Builds it (inactive) under `parent`, for plots `cell` across.
    static WaterEffectScript* build(engine::Node* parent, float cell, int dropCount = 12, int splashCount = 13);

private:
    void rain();
};
