#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Something drawn in a rectangle: an image, a label, a mesh. A graphic with
// raycastTarget on catches the pointer inside its rectangle.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void awake() override { RectTransform::ensure(node()); }
    RectTransform* rectTransform() const { return RectTransform::of(node()); }
    virtual bool hitTest(Vec2 world) const {
        auto* rt = rectTransform();
        return rt && rt->containsWorldPoint(world);
    }
};

// Clips what its subtree draws, and where its subtree can be hit, to its
// rectangle on screen.
class Mask : public Component {
public:
    // Draw the mask's own image too (a scroll view's viewport usually does not).
    bool showMaskGraphic = true;
    void awake() override { RectTransform::ensure(node()); }
    std::string typeName() const override { return "Mask"; }
};

}  // namespace engine::ui
