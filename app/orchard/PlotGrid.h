#pragma once

// The orchard's field: 20 columns by 5 rows; plot id = column + row x 20.
namespace PlotGrid {
constexpr int kColumns = 20;
constexpr int kRows = 5;
constexpr int kPlots = kColumns * kRows;
constexpr int column(int plotId) { return plotId % kColumns; }
constexpr int row(int plotId) { return plotId / kColumns; }
constexpr int id(int column, int row) { return column + row * kColumns; }
}  // namespace PlotGrid
