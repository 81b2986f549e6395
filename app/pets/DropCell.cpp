/*
 * Finds a free land cell for a point: the cell under it, else the first suitable one in the rings
 * around it, else the caller's fallback cell.
 */
#include "app/pets/DropCell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace {
bool isTaken(const std::vector<LandCell>& taken, LandCell c) {
    return std::find(taken.begin(), taken.end(), c) != taken.end();
}
}  // namespace

LandCell DropCell::Under(float x, float z) {
    LandCell c{static_cast<int>(std::lrint(x)), static_cast<int>(std::lrint(z))};
    c.x = std::clamp(c.x, LandGrid::landXmin, LandGrid::landXmax);
    c.z = std::clamp(c.z, LandGrid::landZmin, LandGrid::landZmax);
    // Left of x = 0, row 0 is not used: (-2, 0) becomes (-2, -1).
    if (c.x < 0 && c.z == 0) c.z = -1;
    return c;
}

std::vector<LandCell> DropCell::Ring(LandCell c, int r) {
    std::vector<LandCell> ring;
    ring.reserve(static_cast<std::size_t>(8 * r));
    // Four runs of 2r cells, each beginning one past the last corner, so no corner comes twice.
    // For r = 1 around (0, 0) the ring starts at (0, -1) and ends at (-1, -1).
    for (int x = c.x - r + 1; x <= c.x + r; ++x) ring.push_back({x, c.z - r});
    for (int z = c.z - r + 1; z <= c.z + r; ++z) ring.push_back({c.x + r, z});
    for (int x = c.x + r - 1; x >= c.x - r; --x) ring.push_back({x, c.z + r});
    for (int z = c.z + r - 1; z >= c.z - r; --z) ring.push_back({c.x - r, z});
    return ring;
}

LandCell DropCell::Find(float x, float z, float cameraX, const std::vector<LandCell>& taken, LandCell from) {
    const LandCell under = Under(x, z);
    // The cell under the point skips the view test that its neighbours must pass.
    if (!isTaken(taken, under)) return under;
    const int centre = static_cast<int>(std::ceil(cameraX));
    // Seven columns count as in view: cameraX 4.2 gives centre 5 and columns 2 to 8.
    const auto inView = [&](LandCell c) { return LandGrid::IsLand(c) && c.x >= centre - 3 && c.x <= centre + 3; };
    for (int r = 1; r <= 3; ++r) {
        for (LandCell c : Ring(under, r)) {
            if (!inView(c)) continue;
            if (!isTaken(taken, c)) return c;
            if (r == 3) break;  // of the third ring only its first cell in view is tried
        }
    }
    engine::Log::error("GetNearestLandPos not find");
    return from;
}
