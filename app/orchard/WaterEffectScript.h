#pragma once
#include <array>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

// The watering effect: a cloud over a plot lets its rain fall for a moment
// and drifts away. One is shared by the whole field.
class WaterEffectScript : public engine::Component {
public:
    static constexpr float kSeconds = 1.5f;

    // Builds it (hidden) under the field.
    static WaterEffectScript* create(engine::Node* field, float cell);
    // Plays it over a tile; a new call moves it to the new tile.
    void Init(engine::Node* tile);
    bool playing() const;

    std::string typeName() const override { return "WaterEffectScript"; }

private:
    engine::ui::Image* cloud_ = nullptr;
    std::array<engine::ui::Image*, 5> drops_{};
    float cell_ = 0;
};
