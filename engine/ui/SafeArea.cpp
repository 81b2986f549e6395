/*
 * Each frame turns the screen's safe area from pixels into anchor fractions and zeroes size and
 * offset, so the rectangle spans exactly that part of its parent.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

void SafeArea::awake() { RectTransform::ensure(node()); }

void SafeArea::lateUpdate() {
    auto* rt = RectTransform::of(node());
    const Screen& s = Screen::get();
    const Rect a = s.safeArea();
    rt->anchorMin = {a.x / s.width(), a.y / s.height()};
    rt->anchorMax = {a.xMax() / s.width(), a.yMax() / s.height()};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
}

}  // namespace engine::ui
