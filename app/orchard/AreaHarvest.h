#pragma once
#include <vector>

// The 5 x 5 square around a tapped plot that the land turtle harvests,
// clipped to the field, and the marker that shows it.
struct AreaHarvest {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;  // inclusive columns and rows
    std::vector<int> ids;                // column by column, rows within
    // Marker size in marker units (180 x 150 a cell) and its offset in
    // half cells from the tapped plot, which centres it on the clipped square.
    float width = 0, height = 0;
    int offsetX = 0, offsetY = 0;

    static AreaHarvest Around(int plotId);
};
