#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;

// Tweens of a node's transform. Each has the node as its target key (so
// TweenManager::killAll(node) stops them) and dies with the node. A null node
// gives an inactive handle.
Tween tweenLocalX(Node* node, float to, float seconds);
Tween tweenLocalY(Node* node, float to, float seconds);
Tween tweenLocalZ(Node* node, float to, float seconds);
Tween tweenLocalPosition(Node* node, Vec3 to, float seconds);
// Uniform: (s, s, s).
Tween tweenScale(Node* node, float to, float seconds);
Tween tweenScale(Node* node, Vec3 to, float seconds);
Tween tweenScaleX(Node* node, float to, float seconds);
Tween tweenScaleY(Node* node, float to, float seconds);
// Degrees; with setRelative() the end is added to the current angle.
Tween tweenLocalRotationZ(Node* node, float to, float seconds);
// To a world angle in degrees: the local end is worked out from the parent's
// angle when the tween is made (a parent that turns meanwhile is not followed).
Tween tweenRotationZ(Node* node, float toWorld, float seconds);
// See TweenManager::shake.
Tween shakeLocalPosition(Node* node, float seconds, float strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);

// Every tween of the node; with `complete` they jump to their ends first.
int killTweens(Node* node, bool complete = false);

}  // namespace engine
