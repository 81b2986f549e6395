/*
 * Restarts the welcome animation from zero: the bar, its rider and the counter each wait 0.4 s and
 * run for 1.2 s, ending 1.6 s after the call. Parts left null are skipped.
 */
#include "app/onboarding/IntroWordProgress.h"

#include <cmath>

#include "app/core/Utilities.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void IntroWordProgress::Anim() {
    auto& tweens = engine::TweenManager::get();
    // Stops an earlier counter, found by the target set at the end; bar and rider are their own
    // targets and are stopped separately.
    tweens.killAll(this);
    if (bar) {
        tweens.killAll(bar);
        bar->localScale.x = 0;
        engine::tweenScaleX(bar, 1, 1.2f).setDelay(0.4f).setEase(engine::Ease::Linear);
    }
    if (stuff) {
        tweens.killAll(stuff);
        // A rect transform places its node from its anchored position.
        if (auto* rt = engine::ui::RectTransform::of(stuff)) {
            rt->anchoredPosition.x = 0;
            engine::ui::tweenAnchoredX(rt, 400, 1.2f).setDelay(0.4f).setEase(engine::Ease::Linear);
        } else {
            stuff->localPosition.x = 0;
            engine::tweenLocalX(stuff, 400, 1.2f).setDelay(0.4f).setEase(engine::Ease::Linear);
        }
    }
    // Shows zero during the delay, before the counter's first step.
    if (text) text->setText(Utilities::FormatQuantity(0));
    tween(tweens.value(0, 10000, 1.2f, [this](float v) {
        // Rounded down, so 9999.7 still shows 9999 and the full 10,000 appears only when it is
        // reached.
        if (text) text->setText(Utilities::FormatQuantity(int64_t(std::floor(v))));
    }))
        .setDelay(0.4f)
        .setTarget(this);
}
