#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
}
class FieldProgressExplodeItem;

// The level indicator: one step per level 1 to 7 joined by lines, reached
// steps coloured, with an optional sign on the next step to do.
class FieldProgressScript : public engine::Component {
public:
    static FieldProgressScript* create(engine::Node* parent, float width);

    // Level num; with isAnimation the step of a level just reached flashes
    // and the line to it grows.
    void SetStatus(int num, bool isAnimation, bool hasActiveSign);
    // The burst of rays on the reached step, after a delay.
    void Explode(float time_delay);
    bool burstShown() const;
    FieldProgressExplodeItem* ray(int k) const { return rays_[k]; }
    bool stepDone(int index) const;
    int signStep() const { return signStep_; }

    std::string typeName() const override { return "FieldProgressScript"; }

private:
    std::array<engine::ui::Image*, 7> steps_{};
    std::array<engine::ui::Image*, 6> lines_{};
    engine::ui::Image* sign_ = nullptr;
    engine::Node* burst_ = nullptr;
    std::array<FieldProgressExplodeItem*, 8> rays_{};
    engine::Tween explode_;
    int signStep_ = -1;
};
