/*
 * Maps a pointer position along the slider's width to a value, and the value back to the anchors
 * of fill and handle. A press starts tracking if the slider is interactable, drags go through the
 * same track, and the release ends it. Each change passes through set, while lateUpdate redraws
 * from the stored value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    // Sorted because std::clamp needs lo <= hi; a reversed slider still works, as min 10, max 0
    // and value 4 normalize to 0.6.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.invoke(v);
}

void Slider::track(Vec2 screen) {
    if (!tracking_) return;
    auto* rt = RectTransform::of(node());
    if (!rt) return;
    const Rect r = rt->rect();
    if (r.width <= 0) return;
    const float t = clamp01((rt->worldToLocalPoint(screen).x - r.x) / r.width);
    setValue(lerp(minValue, maxValue, t));
}

void Slider::onPointerDown(PointerEvent& e) {
    Selectable::onPointerDown(e);
    tracking_ = isInteractable();
    track(e.position);
}

void Slider::onPointerUp(PointerEvent& e) {
    Selectable::onPointerUp(e);
    // A press that was refused gives no onRelease.
    if (!tracking_) return;
    tracking_ = false;
    onRelease.invoke(value_);
}

void Slider::lateUpdate() {
    Selectable::lateUpdate();
    const float t = normalizedValue();
    if (fill) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {t, 1};
        fill->sizeDelta = {0, 0};
        fill->anchoredPosition = {0, 0};
    }
    if (handle) {
        handle->anchorMin = {t, 0};
        handle->anchorMax = {t, 1};
        handle->anchoredPosition = {0, 0};
    }
}

}  // namespace engine::ui
