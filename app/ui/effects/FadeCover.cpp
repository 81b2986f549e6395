/*
 * Runs the cover as two alpha tweens on one image, the second started from the first one's
 * completion, so `OnFading` runs when the cover is opaque.
 */
#include "app/ui/effects/FadeCover.h"

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void FadeCover::FadeDo(std::function<void()> OnFading, std::function<void()> OnFadeComplete) {
    ui::Image* img = FadeCoverImg;
    // Without an image neither callback runs, so a swap left to `OnFading` does not happen.
    if (!img) return;
    TweenManager::get().killAll(img->node());
    img->color.a = 0;
    img->node()->setActive(true);
    tween(ui::tweenAlpha(img, 1, 0.2f))
        .onComplete([this, img, OnFading = std::move(OnFading), OnFadeComplete = std::move(OnFadeComplete)] {
            if (OnFading) OnFading();
            tween(ui::tweenAlpha(img, 0, 0.2f)).onComplete([img, OnFadeComplete] {
                if (OnFadeComplete) OnFadeComplete();
                img->color.a = 0;
                img->node()->setActive(false);
            });
        });
}
