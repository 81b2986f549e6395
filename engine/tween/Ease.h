#pragma once
#include <functional>

namespace engine {

// The easing curves of tweens: the standard Penner equations, each mapping the
// normalised time t in [0, 1] to progress (0 at t = 0, 1 at t = 1; Back and
// Elastic leave [0, 1] on the way).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // What a tween uses when it names no ease: OutQuad, a gentle settle that
    // suits interface motion. Change kDefaultEase to change it everywhere.
    Default,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
// How far Back eases pull back or overshoot (10% of the change).
constexpr float kBackOvershoot = 1.70158f;

// A curve of one's own: normalised time to progress.
using EaseFunction = std::function<float(float)>;

// Progress at normalised time t. `overshoot` shapes the Back eases. For the
// Elastic eases, `amplitude` below 1 (the default 0) means 1, and `period`
// 0 means 0.3 (0.45 for InOutElastic). t is not clamped.
float evaluateEase(Ease ease, float t, float overshoot = kBackOvershoot, float amplitude = 0, float period = 0);

}  // namespace engine
