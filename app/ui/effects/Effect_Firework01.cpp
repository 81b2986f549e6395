/*
 * Sets off a ring of sparks after a delay and dims the sky behind it, each started by enabling its
 * component. The burst derives its emitter settings from its own fields just before playing, so
 * changes to them take effect at the next burst. Disabling stops what is pending and clears what
 * shows.
 */
#include "app/ui/effects/Effect_Firework01.h"

#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void Effect_Firework01::onEnable() {
    if (Prefab_AllShapeParent) Prefab_AllShapeParent->node()->setActive(false);
    wait_.kill();
    wait_ = tween(TweenManager::get().timer(time_delay)).onComplete([this] { burst(); });
}

void Effect_Firework01::burst() {
    if (isFly || !Prefab_AllShapeParent || Int_ParticleNum <= 0) return;
    Prefab_AllShapeParent->node()->setActive(true);
    SoundService::get().playEffect("firework", 0.5625f, 1);
    fx::ParticleSettings& s = Prefab_AllShapeParent->settings;
    s.setRing(Int_ParticleNum);
    const float t = time_particle > 0 ? time_particle : 0.001f;
    // Speed is chosen so that a spark covers the distance within its lifetime: 330 over 0.9 s is
    // about 367 units per second.
    s.speedMin = s.speedMax = distance / t;
    s.lifetimeMin = s.lifetimeMax = t;
    s.sizeEnd = isScale ? 0 : s.sizeStart;
    s.fadeFrom = isFade ? 0 : 1;
    Prefab_AllShapeParent->play(seed + plays_++);
}

void Effect_Firework01::onDisable() {
    // Without this the burst could still go off after its object was hidden.
    wait_.kill();
    if (!Prefab_AllShapeParent) return;
    Prefab_AllShapeParent->node()->localPosition.y = 0;
    Prefab_AllShapeParent->clearAll();
}

void Effect_Firework_SkyCover::onEnable() {
    if (!SR) return;
    TweenManager::get().killAll(SR->node());
    SR->color.a = 0;
    // The cover darkens in 0.2 s, holds for 3 s and clears in 0.5 s, 3.7 s in all.
    tween(ui::tweenAlpha(SR, 0.45f, 0.2f)).onComplete([this] {
        TweenManager::get().killAll(SR->node());
        // Barely visible, not gone, until the sky is put away.
        tween(ui::tweenAlpha(SR, 0.001f, 0.5f).setDelay(3));
    });
}

void Effect_Firework_SkyCover::onDisable() {
    if (!SR) return;
    SR->color.a = 0;
    TweenManager::get().killAll(SR->node());
}
