#pragma once
#include "app/ui/effects/AniStepList.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

// A colour cycle: the image's colour (all four channels) steps through the
// list. The image is invisible during the start delay (the first colour at
// alpha 0) and jumps to the first colour when the delay ends. Without looping
// the last step is not started, so the cycle ends holding the first colour.
class Ani_color : public AniStepList {
public:
    engine::ui::Image* img = nullptr;
    std::vector<engine::Color> color;

    std::string typeName() const override { return "Ani_color"; }

protected:
    // The engine keys a graphic's tweens on its node.
    const void* target() const override { return img ? img->node() : nullptr; }
    size_t valueCount() const override { return color.size(); }
    engine::Tween makeStep(size_t i, float seconds) override;
    engine::Tween makeWait() override;
    void beforeWait() override;
    bool startsNext() const override;
    bool stopsAtEnd() const override { return false; }
};
