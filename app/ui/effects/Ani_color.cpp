/*
 * Tweens img through the colour list; the zero-length wait also sets color[0], restoring the alpha
 * that beforeWait() cleared. Both can read color[0] because onEnable() returns early when there
 * are no steps.
 */
#include "app/ui/effects/Ani_color.h"

#include "engine/ui/UiTweens.h"

engine::Tween Ani_color::makeStep(size_t i, float seconds) { return engine::ui::tweenColor(img, color[i], seconds); }

engine::Tween Ani_color::makeWait() { return engine::ui::tweenColor(img, color[0], 0).setDelay(time_startdelay); }

void Ani_color::beforeWait() { img->color = color[0].withAlpha(0); }

bool Ani_color::startsNext() const {
    return static_cast<size_t>(which) + 1 < steps() || isRepeat;
}
