#pragma once
#include <functional>

#include "app/pets/LandGrid.h"

// A turtle's choice of its next short walk: a direction among those the land
// allows (its facing counted twice), one to three cells along it, dropped
// whole when another turtle holds any of those cells.
class WalkChoice {
public:
    struct Result {
        LandCell next;     // the target; the current cell when the walk was dropped
        int direction;     // the facing after the choice
        bool walks;        // false: stay and rest again
    };
    // True when another turtle reserves one of the cells.
    using Reserved = std::function<bool(const LandCell* cells, std::size_t count)>;

    static Result Choose(LandCell current, int facing, const Reserved& reserved);

    // Local yaw of the turned part for a facing direction.
    static float YawFor(int direction);
};
