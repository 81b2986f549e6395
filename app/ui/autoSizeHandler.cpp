/*
 * Adjusts the referenced objects to a screen class in one pass over the options. start() passes
 * the device's class to Apply(), which takes that class's entry from the per-class values. The
 * order matters: the node's own position is read before anything is written, widths are set before
 * the grid spacing computed from them, and the uniform scale comes before the single axes. An
 * option whose target reference is null is skipped.
 */
#include "app/ui/autoSizeHandler.h"

#include <string>

#include "app/core/GameManager.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace ui = engine::ui;

namespace {

// A UI node's local position is its anchored position; the rect transform
// would overwrite a plain local one at the next layout.
float localX(engine::Node* n) {
    auto* rt = ui::RectTransform::of(n);
    return rt ? rt->anchoredPosition.x : n->localPosition.x;
}
float localY(engine::Node* n) {
    auto* rt = ui::RectTransform::of(n);
    return rt ? rt->anchoredPosition.y : n->localPosition.y;
}
void setLocalX(engine::Node* n, float x) {
    // Both are written: the anchored position survives the next layout, while the local one holds
    // until then and serves nodes without a rect transform.
    if (auto* rt = ui::RectTransform::of(n)) rt->anchoredPosition.x = x;
    n->localPosition.x = x;
}
void setLocalY(engine::Node* n, float y) {
    if (auto* rt = ui::RectTransform::of(n)) rt->anchoredPosition.y = y;
    n->localPosition.y = y;
}

}  // namespace

void autoSizeHandler::start() {
    if (node()->activeSelf()) Apply(GameManager::TheDevice);
}

void autoSizeHandler::Apply(int c) {
    // theWidth is the probe for all the values, even with changeWidth off; the unchecked
    // dereferences below rely on this return.
    if (!theWidth.of(c)) return;  // not one of the three classes
    applied_ = true;
    // Offsets count from this node's position, though they are written to Trans and RTrans, which
    // may be other nodes. If Trans is this node, a second Apply() adds the offset again: x 100
    // with offset 20 becomes 120, then 140.
    const float ownX = localX(node()), ownY = localY(node());

    if (RTrans && changeWidth && changeHeight)
        RTrans->setSize({*theWidth.of(c), *theHeight.of(c)});
    else if (RTrans && changeWidth)
        RTrans->setWidth(*theWidth.of(c));
    else if (RTrans && changeHeight)
        RTrans->setHeight(*theHeight.of(c));

    if (isScreenWidth && RTrans) {
        UIController* hub = UIController::me;
        auto* canvasRect = hub && hub->CANVAS ? ui::RectTransform::of(hub->CANVAS->node()) : nullptr;
        engine::Log::tagged(engine::LogLevel::Info, "autoSizeHandler",
                            "screen width " + std::to_string(ui::Screen::get().width()) + " px, main canvas width " +
                                (canvasRect ? std::to_string(canvasRect->rect().width) : std::string("unknown")));
        // Comes after the size options, so the canvas width replaces theWidth; without a hub or
        // canvas the earlier width stays.
        if (canvasRect) RTrans->setWidth(canvasRect->rect().width);
    }
    if (changeSideDistance && RTrans) {
        RTrans->setOffsetMax(*Side_Max.of(c));
        RTrans->setOffsetMin(*Side_Min.of(c));
    }
    if (changeOffsetLocationY && Trans) setLocalY(Trans, ownY + *offsetLocationY.of(c));
    if (changeOffsetLocationX) {
        if (RTrans) setLocalX(RTrans->node(), ownX + *offsetLocationX.of(c));
        // Counted from ownX, not from the current x, so the offset is not doubled when Trans and
        // RTrans share a node.
        if (Trans) setLocalX(Trans, ownX + *offsetLocationX.of(c));
    }
    if (changeSideDistanceHorizontal) {
        if (c == 5) {
            if (RTrans) {
                const auto r = RTrans->rect();
                RTrans->setOffsetMin({leftSide.wide, r.y});
                RTrans->setOffsetMax({rightSide.wide, r.y + r.height});
            }
        } else if (Trans) {
            // Uses offsetLocationX even when changeOffsetLocationX is off; with both on, the same
            // position is written twice, not added up.
            setLocalX(Trans, ownX + *offsetLocationX.of(c));
        }
    }
    if (changeSideDistanceVertical && RTrans) {
        const auto r = RTrans->rect();
        RTrans->setOffsetMin({r.x, *downSide.of(c)});
        RTrans->setOffsetMax({r.x + r.width, *topSide.of(c)});
    }
    if (Trans) {
        if (changeScale) Trans->localScale = {*theScale.of(c), *theScale.of(c), *theScale.of(c)};
        // The axis switches override the uniform scale: theScale 0.9 with theScaleX 1.2 leaves x
        // at 1.2 and z at 0.9.
        if (changeScaleX) Trans->localScale.x = *theScaleX.of(c);
        if (changeScaleY) Trans->localScale.y = *theScaleY.of(c);
    }
    if (VLGroup) {
        if (changeVerticalLGGroupSpace) VLGroup->spacing = *VerticalLGGroupSpace.of(c);
        if (changeVerticalLGPadding) VLGroup->padding.left = VLGroup->padding.right = float(*VerticalLGPadding.of(c));
    }
    if (HLGroup) {
        if (changeHorizontalLGGroupSpace) HLGroup->spacing = *HorizontalLGGroupSpace.of(c);
        if (changeHorizontalLGPadding) HLGroup->padding.left = HLGroup->padding.right = float(*HorizontalLGPadding.of(c));
    }
    if (GLGroup) {
        if (changeGridLG_Space) {
            engine::Vec2& space = *GridLG_Space.of(c);
            if (isStretchGridLG_Space && RTrans) {
                const int count = GLGroup->columns;
                // The gaps share what the cells leave: three cells 200 wide in a width of 700 give
                // (700 - 600) / 2 = 50. A single column has no gap and would divide by zero. space
                // is a reference, so the result also stays in GridLG_Space.
                if (count >= 2)
                    space.x = (RTrans->rect().width - GridLG_WH.of(c)->x * float(count)) / float(count - 1);
                else
                    engine::Log::tagged(engine::LogLevel::Warning, "autoSizeHandler",
                                        node()->path() + ": stretched grid spacing needs at least 2 columns, has " +
                                            std::to_string(count) + "; spacing kept as set");
            }
            GLGroup->cellSpacing = space;
        }
        if (changeGridLG_CellWH) GLGroup->cellSize = *GridLG_WH.of(c);
        if (changeGrid_ContraintCount) GLGroup->columns = *GridLG_CC.of(c);
    }
    if (changeLayout_Height && LE && c != 5) LE->preferredHeight = *LayoutHeight.of(c);
}
