#include "app/pets/PetPlacement.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace {
bool taken(const std::vector<LandCell>& cells, LandCell c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

LandCell draw(int xMin, int xMax) {
    return {engine::Random::range(xMin, xMax + 1), engine::Random::range(LandGrid::landZmin, LandGrid::landZmax + 1)};
}

// A random cell of x xMin..xMax not yet taken; the land and plot area are far
// larger than twelve turtles, so a free one is always found. A draw that falls
// off the land (x < 0, z = 0) counts as taken: the door cells hold that row.
LandCell drawFree(const std::vector<LandCell>& cells, int xMin, int xMax) {
    LandCell c = draw(xMin, xMax);
    while (taken(cells, c) || !LandGrid::IsLand(c)) c = draw(xMin, xMax);
    return c;
}
}  // namespace

std::vector<LandCell> PetPlacement::DoorCells() {
    std::vector<LandCell> cells;
    for (int x = -7; x <= -1; ++x) cells.push_back({x, 0});
    return cells;
}

std::vector<LandCell> PetPlacement::Place(const std::vector<int>& recordIds, const std::map<int, LandCell>& remembered) {
    std::vector<LandCell> taken = DoorCells();
    std::vector<LandCell> out;
    out.reserve(recordIds.size());
    for (int id : recordIds) {
        auto it = remembered.find(id);
        LandCell c = it != remembered.end() ? it->second : draw(LandGrid::landXmin, LandGrid::landXmax);
        if (::taken(taken, c) || !LandGrid::IsLand(c)) c = drawFree(taken, LandGrid::landXmin, LandGrid::landXmax);
        taken.push_back(c);
        out.push_back(c);
    }
    return out;
}

std::vector<LandCell> PetPlacement::OnPlots(std::size_t count) {
    std::vector<LandCell> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(drawFree(out, 0, LandGrid::landXmax));
    return out;
}
