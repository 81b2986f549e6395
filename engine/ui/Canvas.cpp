#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::awake() {
    RectTransform::ensure(node());
    Engine::current().service<UiSystem>();
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1;
    const Screen& s = Screen::get();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float lw = std::log2(s.width() / referenceResolution.x);
    const float lh = std::log2(s.height() / referenceResolution.y);
    return std::exp2(lerp(lw, lh, clamp01(matchWidthOrHeight)));
}

bool Canvas::isRoot() const {
    for (Node* p = node()->parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::roots() {
    auto all = Engine::current().findObjectsOfType<Canvas>();
    std::erase_if(all, [](Canvas* c) { return !c->enabled() || !c->isRoot(); });
    std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return all;
}

}  // namespace engine::ui
