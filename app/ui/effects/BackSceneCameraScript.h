#pragma once
#include "engine/core/Component.h"

// The back scenery's parallax: every frame its layer sits a quarter of the
// orchard camera's pan to the left, so the far scenery slides slower than
// the field. The layer is wider than the screen by `reach` on the right and
// never slides further than that.
class BackSceneCameraScript : public engine::Component {
public:
    static constexpr float kShare = 0.25f;
    float reach = 0;

    void lateUpdate() override;
    std::string typeName() const override { return "BackSceneCameraScript"; }
};
