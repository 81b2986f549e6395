/*
 * Answers which cells are land and where a walk can go from one, using nothing but the bounds and
 * the gap in the front row.
 */
#include "app/pets/LandGrid.h"

bool LandGrid::IsLand(LandCell c) {
    if (c.x < landXmin || c.x > landXmax || c.z < landZmin || c.z > landZmax) return false;
    return !(c.x < 0 && c.z == 0);
}

LandCell LandGrid::Step(LandCell c, int direction) {
    switch (direction) {
        case PlusZ: return {c.x, c.z + 1};
        case PlusX: return {c.x + 1, c.z};
        case MinusZ: return {c.x, c.z - 1};
        default: return {c.x - 1, c.z};
    }
}

bool LandGrid::Directions::contains(int d) const {
    for (std::size_t i = 0; i < count; ++i)
        if (list[i] == d) return true;
    return false;
}

// For a cell on land this agrees with IsLand(Step()). From (0, 0) it gives -z and +x, since the
// cell to the left is in the gap.
LandGrid::Directions LandGrid::Allowed(LandCell c) {
    Directions d;
    if (c.z <= -1 && (c.x >= 0 || c.z <= -2)) d.list[d.count++] = PlusZ;
    if (c.z >= -3) d.list[d.count++] = MinusZ;
    if (c.x <= 18) d.list[d.count++] = PlusX;
    if (c.x >= -4 && (c.x >= 1 || c.z <= -1)) d.list[d.count++] = MinusX;
    return d;
}

bool LandGrid::CheckForDirection(LandCell c, int direction) { return Allowed(c).contains(direction); }

// `from` itself is left out. From (18, -2) along +x only (19, -2) is written, and the other slots
// keep their old contents.
std::size_t LandGrid::CellsAlong(LandCell from, int direction, int length, std::array<LandCell, 3>& out) {
    std::size_t n = 0;
    LandCell at = from;
    while (static_cast<int>(n) < length && n < out.size()) {
        const LandCell next = Step(at, direction);
        if (!IsLand(next)) break;
        out[n++] = next;
        at = next;
    }
    return n;
}
