/*
 * Works out which plots surround a tapped one, cutting the square at the field's edges, and how
 * large and how far shifted its marker must be.
 */
#include "app/orchard/AreaHarvest.h"

#include <algorithm>

#include "app/orchard/PlotGrid.h"

AreaHarvest AreaHarvest::Around(int plotId) {
    AreaHarvest a;
    const int col = PlotGrid::column(plotId);
    const int row = PlotGrid::row(plotId);
    a.c0 = std::max(col - 2, 0);
    a.c1 = std::min(col + 2, PlotGrid::kColumns - 1);
    a.r0 = std::max(row - 2, 0);
    a.r1 = std::min(row + 2, PlotGrid::kRows - 1);
    for (int c = a.c0; c <= a.c1; ++c)
        for (int r = a.r0; r <= a.r1; ++r) a.ids.push_back(PlotGrid::id(c, r));
    a.width = static_cast<float>((a.c1 - a.c0) * 180 + 180);
    a.height = static_cast<float>((a.r1 - a.r0) * 150 + 150);
    // At column 0 the square spans columns 0 to 2, so the shift is 2 half cells.
    a.offsetX = a.c0 + a.c1 - 2 * col;
    a.offsetY = 2 * row - a.r1 - a.r0;
    return a;
}
