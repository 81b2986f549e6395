#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

// The puff of smoke where a turtle lands: the puff grows while its frames
// show one after another, each for about one `time` (0.405 s in all).
class turtleDropSmokeEffect : public engine::Component {
public:
    std::vector<engine::ui::Image*> SP;  // the smoke frames, at least five
    std::vector<engine::Node*> scaleTrans;
    float time = 0.06f;

    // When each frame shows and goes, from the start (frame i from at(i) to at(i + 1)).
    float at(int step) const;

    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "turtleDropSmokeEffect"; }

    // The puff (inactive) under `parent`, `size` across.
    static turtleDropSmokeEffect* build(engine::Node* parent, float size);

private:
    void show(int frame);
};
