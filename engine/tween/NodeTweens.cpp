/*
 * Builds tweens that read and write one part of a node's transform. Each creator gives
 * TweenManager a getter, a setter, an end and a duration, then passes the handle through bound,
 * which sets the node as target and link. Uniform scale and world rotation only work out an end
 * value and go through the matching local version. killTweens relies on the target set by bound to
 * find a node's tweens.
 */
#include "engine/tween/NodeTweens.h"

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The setters capture the raw node: the link kills the tween before the node goes.
Tween bound(Tween t, Node* node) { return t.setTarget(node).setLink(*node); }

}  // namespace

// Writes x alone, so tweens of y and z can run on the same node at the same time.
Tween tweenLocalX(Node* node, float to, float seconds) {
    if (!node) return {};
    return bound(TweenManager::get().to([node] { return node->localPosition.x; },
                                        [node](float v) { node->localPosition.x = v; }, to, seconds),
                 node);
}

Tween tweenLocalY(Node* node, float to, float seconds) {
    if (!node) return {};
    return bound(TweenManager::get().to([node] { return node->localPosition.y; },
                                        [node](float v) { node->localPosition.y = v; }, to, seconds),
                 node);
}

Tween tweenLocalZ(Node* node, float to, float seconds) {
    if (!node) return {};
    return bound(TweenManager::get().to([node] { return node->localPosition.z; },
                                        [node](float v) { node->localPosition.z = v; }, to, seconds),
                 node);
}

// Writes the whole vector, so it and a single-axis tween running on the same node would overwrite
// each other's x, y or z.
Tween tweenLocalPosition(Node* node, Vec3 to, float seconds) {
    if (!node) return {};
    return bound(TweenManager::get().to([node] { return node->localPosition; },
                                        [node](Vec3 v) { node->localPosition = v; }, to, seconds),
                 node);
}

// The Vec3 argument selects the overload below, which also handles a null node.
Tween tweenScale(Node* node, float to, float seconds) { return tweenScale(node, Vec3{to, to, to}, seconds); }

Tween tweenScale(Node* node, Vec3 to, float seconds) {
    if (!node) return {};
    return bound(TweenManager::get().to([node] { return node->localScale; },
                                        [node](Vec3 v) { node->localScale = v; }, to, seconds),
                 node);
}

// Leaves y and z of the scale alone, unlike tweenScale, which writes the three together.
Tween tweenScaleX(Node* node, float to, float seconds) {
    if (!node) return {};
    return bound(TweenManager::get().to([node] { return node->localScale.x; },
                                        [node](float v) { node->localScale.x = v; }, to, seconds),
                 node);
}

Tween tweenScaleY(Node* node, float to, float seconds) {
    if (!node) return {};
    return bound(TweenManager::get().to([node] { return node->localScale.y; },
                                        [node](float v) { node->localScale.y = v; }, to, seconds),
                 node);
}

// The end is passed on as given, without wrapping: 350 is not turned into -10.
Tween tweenLocalRotationZ(Node* node, float to, float seconds) {
    if (!node) return {};
    return bound(TweenManager::get().to([node] { return node->localRotationZ; },
                                        [node](float v) { node->localRotationZ = v; }, to, seconds),
                 node);
}

Tween tweenRotationZ(Node* node, float toWorld, float seconds) {
    if (!node) return {};
    // A node without a parent has equal local and world angles, hence 0. With the parent at 30
    // degrees, a world end of 90 becomes a local end of 60.
    const float parent = node->parent() ? node->parent()->worldRotationZ() : 0;
    return tweenLocalRotationZ(node, toWorld - parent, seconds);
}

// Shakes the same field the position tweens write, so running both on one node makes them compete
// for it.
Tween shakeLocalPosition(Node* node, float seconds, float strength, int vibrato, float randomness, bool fadeOut) {
    if (!node) return {};
    return bound(TweenManager::get().shake([node] { return node->localPosition; },
                                           [node](Vec3 v) { node->localPosition = v; }, seconds, strength, vibrato,
                                           randomness, fadeOut),
                 node);
}

// A null node returns 0 without asking the manager.
int killTweens(Node* node, bool complete) { return node ? TweenManager::get().killAll(node, complete) : 0; }

}  // namespace engine
