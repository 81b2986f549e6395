#include "app/ui/effects/SpriteLoopAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

void SpriteLoopAnimation::start() { uiImage = getComponent<engine::ui::Image>(); }

void SpriteLoopAnimation::onEnable() {
    wake_.kill();
    // Keyed on its object, so pausing the object's tweens holds the pictures too.
    if (frameRate > 0) wake_ = tween(engine::TweenManager::get().timer(1 / frameRate).setLoops(-1).setTarget(node()));
}

void SpriteLoopAnimation::onDisable() { wake_.kill(); }

void SpriteLoopAnimation::update() {
    if (frames.empty() || frameRate <= 0) return;
    // Held with its object (its tick paused): the pictures wait too.
    if (wake_.isActive() && !wake_.isPlaying()) return;
    engine::Engine* e = engine::Engine::currentOrNull();
    if (!e) return;
    timer += static_cast<float>(e->time().deltaTime);
    const float step = 1 / frameRate;
    if (timer < step) return;
    timer -= step;
    currentFrame = (currentFrame + 1) % static_cast<int>(frames.size());
    if (uiImage) uiImage->sprite = frames[static_cast<size_t>(currentFrame)];
}
