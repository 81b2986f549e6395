/*
 * Sizes the grid's cells from the container's width, on enabling and again in lateUpdate when that
 * width has changed.
 */
#include "app/ui/GridWidthScaler.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace ui = engine::ui;

void GridWidthScaler::Recalculate() {
    if (!grid) grid = getComponent<ui::GridLayoutGroup>();
    if (!grid) return;
    ui::RectTransform* box = target;
    if (!box && node()->parent()) box = ui::RectTransform::of(node()->parent());
    if (!box) box = ui::RectTransform::of(node());
    if (!box) return;
    const float width = box->size().x;
    // Stored before the early return below, so a width too small for cells is not tried again in
    // each lateUpdate.
    lastWidth_ = width;
    const int cols = std::max(columns, 1);
    // A width of 1000 with 20 of padding per side and 10 of spacing leaves 930 for four columns,
    // so 232.5 per cell.
    const float w = width - (std::max(extraPadding.x, 0.0f) + grid->padding.left + grid->padding.right) -
                    (grid->cellSpacing.x + std::max(extraSpacingX, 0.0f)) * float(cols - 1);
    if (w <= 0) return;
    float cell = w / float(cols);
    if (minCellWidth > 0) cell = std::max(cell, minCellWidth);
    // Applied after the minimum, so the maximum wins if the two conflict.
    if (maxCellWidth > 0) cell = std::min(cell, maxCellWidth);
    const float h = fitHeightByAspect ? cell / std::max(aspect, 0.0001f) : grid->cellSize.y;
    const engine::Vec2 next{cell, h};
    const engine::Vec2 d = next - grid->cellSize;
    if (d.x * d.x + d.y * d.y >= 1e-10f) grid->cellSize = next;
}

void GridWidthScaler::lateUpdate() {
    // Follows its container's width, as a resize callback would.
    ui::RectTransform* box = target ? target : (node()->parent() ? ui::RectTransform::of(node()->parent()) : nullptr);
    if (box && box->size().x != lastWidth_) Recalculate();
}
