#pragma once
#include <array>

#include "app/pets/LandGrid.h"

// Who steps back when two walkers meet on the land grid.
class CollisionRules {
public:
    struct Walker {
        int facing;
        bool idle;
        std::array<LandCell, 2> reserved;  // current cell, cell ahead
    };
    struct Verdict {
        bool meBack = false;
        bool youBack = false;
    };
    // `me` is the walker whose cells were updated, `you` the first other
    // walker holding one of them. A follower yields to its leader; walkers
    // meeting head-on both step back; crossing walkers aiming at one cell:
    // the moving one yields.
    static Verdict Judge(const Walker& me, const Walker& you);
    static bool Holds(const std::array<LandCell, 2>& reserved, LandCell c) { return reserved[0] == c || reserved[1] == c; }
};
