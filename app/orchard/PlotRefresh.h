#pragma once
#include <cstdint>
#include <span>
#include <vector>

class Data_Plot;
class PetManager;

// Brings every plot up to now after time away: the harvesting turtle's
// catch-up first, then drying and ripening.
class PlotRefresh {
public:
    struct Result {
        std::vector<int> changed;  // sown plots to save, in plot order
        int godHarvests = 0;       // fruits the turtle took while away
        bool god = false;          // the harvesting turtle is owned
    };
    static Result Run(std::span<Data_Plot> plots, const PetManager& pets, int64_t now, bool hasAdjustData);
};
