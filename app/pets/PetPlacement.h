#pragma once
#include <map>
#include <vector>

#include "app/pets/LandGrid.h"

// Where the turtles of an orchard stand when it is shown: each on the cell
// it had when the orchard was last left during this run, else on a random
// free land cell; never on another turtle's cell nor by the door left of the
// land.
class PetPlacement {
public:
    // The cells kept free at the start: the door row x -7..-1 of z = 0.
    static std::vector<LandCell> DoorCells();
    // One cell per record id in order; `remembered` maps record ids to cells.
    static std::vector<LandCell> Place(const std::vector<int>& recordIds, const std::map<int, LandCell>& remembered);
    // `count` distinct random cells of the plot area (x 0..19, z -4..0).
    static std::vector<LandCell> OnPlots(std::size_t count);
    // The cell a newborn turtle leaves its egg on, whoever stands there.
    static constexpr LandCell kBirthCell{-3, -2};
};
