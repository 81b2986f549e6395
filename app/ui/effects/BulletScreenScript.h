#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
class Label;
}  // namespace engine::ui

// The floating banner message: each time it is enabled it rises from below
// the middle of the screen, shows its text for a while as it drifts up and
// fades away, then puts itself away (about 10.8 s in all).
class BulletScreenScript : public engine::Component {
public:
    // A multiplier of the drift's and the fade's times.
    static constexpr float time_offset = 1.5f;
    // Where the banner starts, pauses and ends, from the middle of the screen (y up).
    static constexpr float kStartY = -380, kPauseY = -150, kEndY = 380;

    engine::ui::CanvasGroup* CG = nullptr;
    engine::Node* trans = nullptr;  // the banner itself
    engine::ui::Label* text = nullptr;

    void onEnable() override;
    std::string typeName() const override { return "BulletScreenScript"; }

    // The banner (inactive) across `parent`'s width, its text in `text`.
    static BulletScreenScript* build(engine::Node* parent);
};
