/*
 * Plays the ripening animation of one tour picture each time its node is enabled. onEnable hides
 * the fruit and the shine and waits a second, then play chains the tweens: the fruit scales up and
 * rises, the shine flares and goes. onDisable stops the timer and the tweens, so the next showing
 * starts over from the hidden state.
 */
#include "app/onboarding/TurtleIntroPlotFruitScript.h"

#include <algorithm>

#include "app/core/Data_Plot.h"
#include "app/orchard/OrchardService.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;

namespace {
constexpr float kLow = -50;
}

void TurtleIntroPlotFruitScript::awake() {
    if (SP) {
        SP->node()->localPosition.y = 0;
        SP->color.a = 1;
    }
    if (ShineSP) {
        ShineSP->color.a = 0;
        ShineSP->node()->localScale = {0, 0, 1};
    }
}

void TurtleIntroPlotFruitScript::onEnable() {
    // play uses both images without checking them, so it is scheduled only when both are set.
    if (!SP || !ShineSP) return;
    SP->node()->localPosition.y = kLow;
    SP->color.a = 0;
    ShineSP->color.a = 0;
    ShineSP->node()->localScale = {0, 0, 1};
    cancelAfter(timer_);
    timer_ = after(1, [this] { play(); });
}

void TurtleIntroPlotFruitScript::play() {
    // A negative orchard id is raised to 0 before the lookup; an empty sprite name leaves the
    // picture already on the image.
    const std::string sprite = OrchardService::get().fruitSprite(std::max(0, Data_Plot::orchard_id));
    if (!sprite.empty()) SP->setSprite(sprite);
    engine::Node* fruit = SP->node();
    engine::Node* shine = ShineSP->node();
    fruit->localScale = {0, 0, 1};
    fruit->localPosition.y = kLow;
    ShineSP->color.a = 0;
    shine->localScale = {0, 0, 1};
    // Counted from play, the fruit finishes scaling at 0.1 s and rises until 0.6 s, while the
    // shine starts growing at 0.4 s.
    tween(engine::tweenScale(fruit, theScale, 0.1f)).onComplete([this, fruit, shine] {
        tween(ui::tweenAlpha(SP, 1, 0.1f).setDelay(0.1f));
        tween(engine::tweenLocalY(fruit, 0, 0.5f).setEase(engine::Ease::OutBack));
        tween(ui::tweenAlpha(ShineSP, 0.8f, 0.3f).setDelay(0.3f));
        tween(engine::tweenScale(shine, 1, 0.23f).setDelay(0.3f)).onComplete([this, shine] {
            tween(ui::tweenAlpha(ShineSP, 0, 0.2f).setDelay(1.8f));
            tween(engine::tweenScale(shine, 0, 0.3f).setDelay(1.5f));
        });
    });
}

void TurtleIntroPlotFruitScript::onDisable() {
    cancelAfter(timer_);
    if (SP) engine::TweenManager::get().killAll(SP->node());
    if (ShineSP) engine::TweenManager::get().killAll(ShineSP->node());
}
