#include "app/ui/effects/SmallMotions.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/RectTransform.h"

void IconMoveScript::onEnable() {
    engine::Node* n = node();
    // A showing during the last pop-in starts it over rather than fight it.
    pop_.kill();
    n->localScale.x = 0;
    n->localScale.y = 0;
    pop_ = tween(engine::tweenScale(n, engine::Vec3{1, 1, 1}, 0.4f).setEase(engine::Ease::OutBack).setDelay(delayTime));
}

void NewMoveSignMoveEffect::onEnable() {
    if (rectTrans) rectTrans->anchoredPosition.x = 0;
}

// The viewer looks straight into the scene (forward +z, up +y).
void MagnetScript::start() { rotation = {0, 0, 1}; }

void MagnetScript::update() {
    rotation.y = 0;
    engine::Node* n = node();
    const float parent = n->parent() ? n->parent()->worldRotationZ() : 0;
    n->localRotationZ = -parent;
}
