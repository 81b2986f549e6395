#pragma once
#include <cstddef>
#include <vector>

#include "app/pets/LandGrid.h"

// The cell a dropped turtle lands on: the land cell under it, or else the
// nearest free one in view, ring by ring around it (rings 1 and 2 whole, of
// ring 3 its first cell in view); else back where it came from.
class DropCell {
public:
    // (x, z): where it was let go; `cameraX`: the orchard camera's x, whose
    // columns ceil(x) - 3 .. ceil(x) + 3 are in view; `taken`: the cells the
    // other turtles hold; `from`: its cell before it was picked up.
    static LandCell Find(float x, float z, float cameraX, const std::vector<LandCell>& taken, LandCell from);
    // The land cell under a point: rounded (halves to even) and kept on the land.
    static LandCell Under(float x, float z);
    // The cells of ring `r` around `c`, in the order they are tried.
    static std::vector<LandCell> Ring(LandCell c, int r);
};
