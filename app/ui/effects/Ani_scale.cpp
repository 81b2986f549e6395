#include "app/ui/effects/Ani_scale.h"

#include "engine/tween/NodeTweens.h"

engine::Tween Ani_scale::makeStep(size_t i, float seconds) {
    return engine::tweenScale(trans, stepScale(scale[i]), seconds);
}

// The wait also puts the target's local z at 0, as the zero-length tween lands.
engine::Tween Ani_scale::makeWait() { return engine::tweenLocalZ(trans, 0, 0).setDelay(time_startdelay); }
