#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Image;
}

// Pulsing notice rings: on every pulse the rings grow one after another from
// nothing and fade as they spread; a new pulse starts every `time_space`
// seconds while the object is enabled (cutting off a longer pulse).
class NoticeEffectScript : public engine::Component {
public:
    float startAlpha = 0.5f;
    std::vector<engine::Node*> RingTrans;
    std::vector<engine::ui::Image*> RingImgs;  // one for each ring
    float time_space = 0.5f;
    engine::Node* counter = nullptr;  // a node used only as the pulse's clock
    float time_offset = 1.5f;
    // One pulse, then the object puts itself away (a landing's rings).
    bool once = false;

    // How long one pulse lasts, to the end of its last ring's fade.
    float pulseSeconds() const;
    // Shows one pulse from its start (the object is enabled again for it).
    void PlayOnce();

    void awake() override { stopAll(); }
    void onEnable() override { pulse(); }
    void onDisable() override { stopAll(); }
    std::string typeName() const override { return "NoticeEffectScript"; }

    // `rings` rings of `sprite`, `size` across, in `color`, under a new
    // inactive node `name` of `parent`.
    static NoticeEffectScript* build(engine::Node* parent, const std::string& name, int rings, const std::string& sprite,
                                     float size, engine::Color color);

private:
    void stopAll();
    void pulse();
};
