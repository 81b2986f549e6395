#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

// One ray of the level indicator's burst: each time it is shown it shoots out
// from the step, stretching and shrinking, and goes. The ray's direction is
// its holder's rotation.
class FieldProgressExplodeItem : public engine::Component {
public:
    // A ray under `burst`, pointing `degrees` from the right.
    static FieldProgressExplodeItem* create(engine::Node* burst, int index, float degrees);

    float time_multiply = 0.6f;
    bool running() const;

    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "FieldProgressExplodeItem"; }

private:
    engine::Node* mover_ = nullptr;
    engine::ui::Image* img_ = nullptr;
};
