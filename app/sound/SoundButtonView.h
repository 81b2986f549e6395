#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Image;
}
class AnimatedWaveGraphic;
class SoundButton;
class SSSParentScript;

// The speaker button's look, drawn from its SoundButton: while it plays the
// holder grows (by a fifth, or a tenth for a large icon), the icon grows a
// little and turns yellow, the speaker gives way to the pulsing sound wave,
// and a slow sentence shows the turtle sign; at rest it eases back, the wave
// hidden and paused.
class SoundButtonView : public engine::Component {
public:
    engine::ui::Image* iconImage = nullptr;
    engine::Node* iconTrans = nullptr;
    engine::Node* turtleSlowSign = nullptr;
    engine::Node* speakerGlyph = nullptr;
    AnimatedWaveGraphic* wave = nullptr;
    float iconScale = 0.35f;
    engine::Color color_normal{0.24f, 0.56f, 0.90f};
    engine::Color color_yellow{1.0f, 0.78f, 0.10f};

    // A word's sound-button holder under `parent`: an SSSParentScript with
    // its speaker button "SoundButton" and its download button
    // "DownloadButton", both wired.
    static SSSParentScript* build(engine::Node* parent, const std::string& name);

    void start() override;
    void lateUpdate() override;
    std::string typeName() const override { return "SoundButtonView"; }

    // The holder's scale while playing.
    float playingScale() const { return iconScale * (iconScale <= 0.6f ? 1.2f : 1.1f); }

private:
    SoundButton* button() const;
};
