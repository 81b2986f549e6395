#include "app/settings/ProfileLook.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

void ProfileLook::placeTopLeft(engine::Node* n, float x, float y, engine::Vec2 size) {
    auto* rt = engine::ui::RectTransform::ensure(n);
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {x, -y};
    rt->sizeDelta = size;
}
