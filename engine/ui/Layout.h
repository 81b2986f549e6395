#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Sizes a child asks of the layout group it is in; -1 leaves one unsaid.
class LayoutElement : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    bool ignoreLayout = false;
    std::string typeName() const override { return "LayoutElement"; }
};

// Arranges its active children. Sizes are rebuilt every frame in the layout
// phase, children before parents; LayoutRebuilder does it at once.
class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    HAlign childAlignH = HAlign::Left;
    VAlign childAlignV = VAlign::Top;
    // Sets the children's sizes along that axis to their preferred size.
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    // Stretches the children across the group on that axis.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void awake() override { RectTransform::ensure(node()); }
    virtual Vec2 preferredSize() const = 0;
    virtual void arrange() = 0;

protected:
    // The children it places, into `out` (cleared first).
    void children(std::vector<RectTransform*>& out) const;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    Vec2 preferredSize() const override;
    void arrange() override;
    std::string typeName() const override { return "VerticalLayoutGroup"; }
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    Vec2 preferredSize() const override;
    void arrange() override;
    std::string typeName() const override { return "HorizontalLayoutGroup"; }
};

// Cells of one size, row by row from the top left; `columns` > 0 fixes the
// count, otherwise as many as fit the width.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 cellSpacing{0, 0};
    int columns = 0;
    int columnCount() const;
    Vec2 preferredSize() const override;
    void arrange() override;
    std::string typeName() const override { return "GridLayoutGroup"; }
};

// Children in their own sizes, left to right, wrapping to a new row when the
// width runs out; each row aligned by childAlignH, rows from the top.
class FlowLayoutGroup : public LayoutGroup {
public:
    float rowSpacing = 0;
    Vec2 preferredSize() const override;
    void arrange() override;
    std::string typeName() const override { return "FlowLayoutGroup"; }

private:
    float layoutRows(bool apply) const;
};

// Sizes its own rectangle to what its content prefers.
class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
    void awake() override { RectTransform::ensure(node()); }
    void apply();
    std::string typeName() const override { return "ContentSizeFitter"; }
};

// What a node prefers to be: a layout element's word, a group's or a label's
// content, else its current size. `widthForHeight` is the width a wrapped
// label would have (for its height).
Vec2 preferredSizeOf(const Node* n, float widthForHeight = -1);

class LayoutRebuilder {
public:
    // Fits and arranges the subtree of `root` now, children first.
    static void forceRebuildLayoutImmediate(RectTransform* root);
    // Every active canvas (the layout phase does this each frame).
    static void rebuildAll();
};

}  // namespace engine::ui
