/*
 * Keeps a target moving by chaining: each `run` starts a cycle whose completion calls `run` again.
 * Pausing and killing go by the target node, so the chain is held or ended with its current tween.
 */
#include "app/ui/effects/PausableMotion.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

using engine::Ease;

void PausableMotion::Pause() {
    if (trans) engine::TweenManager::get().pauseAll(trans);
}

void PausableMotion::Resume() {
    if (trans) engine::TweenManager::get().playAll(trans);
}

void PausableMotion::onEnable() {
    if (!trans) return;
    engine::killTweens(trans);
    run();
}

void PausableMotion::onDisable() { engine::killTweens(trans); }

void Ani_CountrySmoke::run() {
    tween(engine::tweenLocalRotationZ(trans, -12, time).setEase(Ease::InOutCubic)).onComplete([this] {
        tween(engine::tweenLocalRotationZ(trans, -3, time).setEase(Ease::InOutCubic)).onComplete([this] { run(); });
    });
}

void Balloon_Rotate::run() {
    // The width is read only at yaw 0, where the cosine is 1. A turn stopped at -60 leaves the
    // scale at half width, and reading it then would shrink the balloon for good.
    if (yaw == 0) width_ = trans->localScale.x;
    engine::Node* t = trans;
    const float from = yaw;
    tween(engine::TweenManager::get()
              .to([this] { return yaw; },
                  [this, t](float v) {
                      yaw = v;
                      t->localScale.x = width_ * std::cos(v * 3.14159265f / 180);
                  },
                  from - 360, time)
              .setTarget(t)
              .setLink(*t)
              .setEase(Ease::Linear))
        .onComplete([this] {
            // Whole turns leave the balloon as it began; keep the angle small.
            yaw = std::fmod(yaw, 360.0f);
            // The next turn starts from the wrapped angle: from -60 it runs to -420, which wraps
            // to -60 again.
            run();
        });
}
