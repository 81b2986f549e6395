/*
 * Turns the camera pan into a leftward offset once a frame: a pan of 400 gives x = -100, but with
 * a reach of 80 it stops at -80.
 */
#include "app/ui/effects/BackSceneCameraScript.h"

#include <algorithm>

#include "app/orchard/OrchardService.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

void BackSceneCameraScript::lateUpdate() {
    auto* rt = engine::ui::RectTransform::of(node());
    if (!rt) return;
    const float x = -std::min(OrchardService::get().cameraPanX() * kShare, reach);
    if (rt->anchoredPosition.x != x) rt->anchoredPosition.x = x;
}
