/*
 * Draws one random walk on the land grid and either returns its last cell or refuses it, leaving
 * cell and facing as they were; YawFor turns a direction into degrees.
 */
#include "app/pets/WalkChoice.h"

#include <array>
#include <span>

#include "app/core/ExtensionMethods.h"
#include "engine/core/Random.h"

WalkChoice::Result WalkChoice::Choose(LandCell current, int facing, const Reserved& reserved) {
    LandGrid::Directions allowed = LandGrid::Allowed(current);
    if (allowed.count == 0) return {current, facing, false};
    // With directions A and B open and A faced, the list becomes A, B, A, so A is drawn two times
    // in three.
    if (allowed.contains(facing)) allowed.list[allowed.count++] = facing;
    std::span<int> list(allowed.list.data(), allowed.count);
    ExtensionMethods::Shuffle(list);
    const int direction = list[0];
    const int length = engine::Random::range(1, 4);
    std::array<LandCell, 3> cells{};
    const std::size_t n = LandGrid::CellsAlong(current, direction, length, cells);
    if (n == 0 || (reserved && reserved(cells.data(), n))) return {current, facing, false};
    return {cells[n - 1], direction, true};
}

float WalkChoice::YawFor(int direction) {
    switch (direction) {
        case LandGrid::PlusZ: return 90.0f;
        case LandGrid::PlusX: return 180.0f;
        case LandGrid::MinusZ: return 270.0f;
        default: return 0.0f;
    }
}
