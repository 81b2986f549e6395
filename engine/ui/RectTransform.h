#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class Canvas;

// The rectangle of a UI node inside its parent's rectangle: anchors (fractions
// of the parent), a pivot (fraction of itself), the pivot's offset from the
// anchors and the size beyond the anchors' span. Scale and rotation come from
// the node. Coordinates are y up. A root canvas's rectangle is the screen.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    static RectTransform* of(const Node* n) { return n ? n->getComponent<RectTransform>() : nullptr; }
    // The node's rect transform, added when missing.
    static RectTransform* ensure(Node* n);

    // Local rectangle, relative to the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    void setSize(Vec2 size);  // keeps the anchors
    void setWidth(float w) { setSize({w, size().y}); }
    void setHeight(float h) { setSize({size().x, h}); }
    // Edges relative to the anchor corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Fill the parent, inset by the given margins (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void setAnchors(Vec2 mn, Vec2 mx) {
        anchorMin = mn;
        anchorMax = mx;
    }

    // The parent's local rectangle this one is anchored in (the screen for a root).
    Rect parentRect() const;
    // Where the pivot sits in the parent's local space.
    Vec2 pivotInParent() const;
    Affine2 localToParent() const;
    Affine2 localToWorld() const;
    Affine2 worldToLocal() const { return localToWorld().inverse(); }
    Vec2 worldToLocalPoint(Vec2 world) const { return worldToLocal().apply(world); }
    Vec2 localToWorldPoint(Vec2 local) const { return localToWorld().apply(local); }
    // Bottom-left, top-left, top-right, bottom-right, in world (screen pixel) space.
    std::array<Vec2, 4> worldCorners() const;
    Vec2 worldCenter() const { return localToWorld().apply(rect().center()); }
    // Screen-axis bounds of the world corners.
    Rect worldBounds() const;
    bool containsWorldPoint(Vec2 world) const { return rect().contains(worldToLocalPoint(world)); }

    RectTransform* parentTransform() const;

    // While one lives, nothing moves (a frame being drawn): each transform's
    // rect and world matrix are worked out once and kept until it ends,
    // instead of walking up to the root for every node drawn.
    class FrozenPass {
    public:
        FrozenPass();
        ~FrozenPass();
        FrozenPass(const FrozenPass&) = delete;
        FrozenPass& operator=(const FrozenPass&) = delete;
    };

    // Called after the layout phase of a frame in which the size changed.
    // Adding a listener starts the watch; the first call reports the size then.
    int addSizeListener(std::function<void(Vec2 size)> fn);
    void removeSizeListener(int id) { sizeChanged_.remove(id); }
    void checkSize();
    std::string typeName() const override { return "RectTransform"; }

private:
    static uint64_t frozenPass_;  // 0: none
    mutable uint64_t rectPass_ = 0, worldPass_ = 0;
    mutable Rect rectKept_;
    mutable Affine2 worldKept_;
    // The value worked out once in the frozen pass, or afresh outside one.
    template <class T, class Compute>
    static T keptForPass(uint64_t& pass, T& kept, Compute compute);
    Rect computeRect() const;
    Affine2 computeLocalToWorld() const;
    Event<Vec2> sizeChanged_;
    Vec2 lastSize_{-1, -1};
};

}  // namespace engine::ui
