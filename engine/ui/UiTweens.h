#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollView;

// Tweens of UI properties. Like the node tweens, each has the node as its
// target (TweenManager::killAll(node) or killTweens(node) stops it) and dies
// with the component it moves. A null component gives an inactive handle.
Tween tweenAnchoredPosition(RectTransform* rt, Vec2 to, float seconds);
Tween tweenAnchoredX(RectTransform* rt, float to, float seconds);
Tween tweenAnchoredY(RectTransform* rt, float to, float seconds);
Tween tweenSizeDelta(RectTransform* rt, Vec2 to, float seconds);
Tween tweenAlpha(CanvasGroup* group, float to, float seconds);
Tween tweenAlpha(Graphic* graphic, float to, float seconds);
Tween tweenColor(Graphic* graphic, Color to, float seconds);
Tween tweenFillAmount(Image* image, float to, float seconds);
// 0 bottom .. 1 top, as ScrollView::verticalNormalizedPosition.
Tween tweenVerticalNormalizedPosition(ScrollView* view, float to, float seconds);

}  // namespace engine::ui
