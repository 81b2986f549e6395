#include "app/ui/effects/Effect_BottomModalFieldScript.h"

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

void Effect_BottomModalFieldScript::onEnable() {
    if (!CG) return;
    // A fade left from a quick close and reopen would fight this one.
    engine::TweenManager::get().killAll(CG->node());
    CG->alpha = 0;
    tween(engine::ui::tweenAlpha(CG, 1, 0.02f)).setDelay(0.1f);
}
