/*
 * Spins nodes about their local z axis by chaining finite relative turns: each turn's completion
 * starts the next, so the spin lasts until disabling kills the running tween.
 */
#include "app/ui/effects/Ani_rotate.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"

using engine::Ease;

void Ani_rotate::onEnable() { turn(); }

void Ani_rotate::turn() {
    if (!trans) return;
    tweener = tween(engine::tweenLocalRotationZ(trans, -360, time).setRelative().setEase(Ease::Linear))
                  .onComplete([this] { turn(); });
}

void Ani_rotate::onDisable() { tweener.kill(); }

void loadingRotate::onEnable() { turn(); }

void loadingRotate::turn() {
    tween(engine::tweenLocalRotationZ(node(), -360, 1).setRelative().setDelay(0.1f).setEase(Ease::InOutSine))
        .onComplete([this] { turn(); });
}

void loadingRotate::onDisable() { engine::killTweens(node()); }
