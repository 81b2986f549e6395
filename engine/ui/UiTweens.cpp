/*
 * Builds each tween from a getter and a setter for one property; make() hands the pair to the
 * TweenManager and ties the tween to its component. The public functions differ just in the
 * property they touch and its value type.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {
namespace {

// The setters capture the raw component: the link kills the tween before it goes.
Tween bound(Tween t, Component* c) { return t.setTarget(c->node()).setLink(*c); }

// T is taken from `to` and is also the setter's argument type, so the target decides what is
// interpolated: a Vec2 moves both axes, a float one.
template <class C, class T, class Get, class Set>
Tween make(C* c, T to, float seconds, Get get, Set set) {
    // Tested before the lambdas capture c, and a component without a node could not serve as a
    // target either.
    if (!c || !c->node()) return {};
    return bound(TweenManager::get().to([c, get] { return get(*c); }, [c, set](T v) { set(*c, v); }, to, seconds), c);
}

}  // namespace

Tween tweenAnchoredPosition(RectTransform* rt, Vec2 to, float s) {
    return make(rt, to, s, [](RectTransform& r) { return r.anchoredPosition; },
                [](RectTransform& r, Vec2 v) { r.anchoredPosition = v; });
}

Tween tweenAnchoredX(RectTransform* rt, float to, float s) {
    // Getter and setter touch x alone, so this can run beside tweenAnchoredY() on the same
    // rectangle.
    return make(rt, to, s, [](RectTransform& r) { return r.anchoredPosition.x; },
                [](RectTransform& r, float v) { r.anchoredPosition.x = v; });
}

Tween tweenAnchoredY(RectTransform* rt, float to, float s) {
    return make(rt, to, s, [](RectTransform& r) { return r.anchoredPosition.y; },
                [](RectTransform& r, float v) { r.anchoredPosition.y = v; });
}

Tween tweenSizeDelta(RectTransform* rt, Vec2 to, float s) {
    return make(rt, to, s, [](RectTransform& r) { return r.sizeDelta; }, [](RectTransform& r, Vec2 v) { r.sizeDelta = v; });
}

Tween tweenAlpha(CanvasGroup* g, float to, float s) {
    return make(g, to, s, [](CanvasGroup& c) { return c.alpha; }, [](CanvasGroup& c, float v) { c.alpha = v; });
}

Tween tweenAlpha(Graphic* g, float to, float s) {
    // Leaves red, green and blue as they are. tweenColor() writes the alpha as well, so the two
    // overwrite each other's alpha when run together on one graphic.
    return make(g, to, s, [](Graphic& c) { return c.color.a; }, [](Graphic& c, float v) { c.color.a = v; });
}

Tween tweenColor(Graphic* g, Color to, float s) {
    return make(g, to, s, [](Graphic& c) { return c.color; }, [](Graphic& c, Color v) { c.color = v; });
}

Tween tweenFillAmount(Image* img, float to, float s) {
    // Clamped at each write, since an easing that overshoots can pass 1: a value of 1.05 is stored
    // as 1.
    return make(img, to, s, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.fillAmount = clamp01(v); });
}

Tween tweenVerticalNormalizedPosition(ScrollView* view, float to, float s) {
    return make(view, to, s, [](ScrollView& v) { return v.verticalNormalizedPosition(); },
                [](ScrollView& v, float y) { v.setVerticalNormalizedPosition(y); });
}

}  // namespace engine::ui
