#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class MeshGraphic;
}

// The burst at the head of a progress bar, replayed each time its object is
// enabled: a disc that hollows out from its centre as it shrinks (drawn as a
// ring between the two circles' sizes) and spots that fly out and shrink.
class progress_explode_script : public engine::Component {
public:
    engine::Node* Circle_Mask = nullptr;    // the growing hole
    engine::Node* Circle_Inside = nullptr;  // the shrinking disc
    std::vector<engine::Node*> SpotTrans;
    // Draws what shows of the disc around the hole; radii at scale 1.
    engine::ui::MeshGraphic* ring = nullptr;
    float insideRadius = 40, maskRadius = 10;

    // The hole's last size: larger on the screen classes 1 and 2.
    static float maskScaleFor(int screenClass) { return screenClass == 1 || screenClass == 2 ? 5.0f : 4.6f; }

    void awake() override;
    void onEnable() override;
    void onDisable() override { reset(); }
    void lateUpdate() override;
    std::string typeName() const override { return "progress_explode_script"; }

    // The burst (inactive) under `parent`, in `color`, with `spots` spots.
    static progress_explode_script* build(engine::Node* parent, const std::string& name, int spots = 6);

private:
    void reset();
};
