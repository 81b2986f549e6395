#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

// An icon pops in when shown: from nothing to its full size in 0.4 s
// (ease OutBack), after `delayTime`.
class IconMoveScript : public engine::Component {
public:
    float delayTime = 0.2f;

    void onEnable() override;
    std::string typeName() const override { return "IconMoveScript"; }

private:
    engine::Tween pop_;
};

// A sign that slides in: each showing starts it from its home column (anchored x 0).
class NewMoveSignMoveEffect : public engine::Component {
public:
    engine::ui::RectTransform* rectTrans = nullptr;

    void onEnable() override;
    std::string typeName() const override { return "NewMoveSignMoveEffect"; }
};

// A billboard: the object keeps facing the viewer upright, whatever its
// parents turn. The scene is seen straight on, so facing the camera's level
// forward means no turn at all in the world.
class MagnetScript : public engine::Component {
public:
    engine::Vec3 rotation{0, 0, 1};  // state: the camera's forward, levelled

    void start() override;
    void update() override;
    std::string typeName() const override { return "MagnetScript"; }
};
