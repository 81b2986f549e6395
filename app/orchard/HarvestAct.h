#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/core/Data_Plot.h"
#include "app/core/StoreTransaction.h"

class PlotScript;

// One harvest (a tap, the land turtle's square, the working turtle's round):
// the plots it takes and the fruit they give are stored together. Only a
// stored harvest flies its fruit to the counter; one the store refuses puts
// every plot back as it was and tells the learner, so what they see is what
// they have.
class HarvestAct {
public:
    explicit HarvestAct(std::string name);

    // Takes the tile's fruit (its record changes, the fruit counter rises).
    void take(PlotScript* tile);
    bool empty() const { return taken_.empty(); }
    const std::vector<int>& ids() const { return ids_; }
    int total() const { return total_; }

    // Writes the taken plots through `saveRows`, then the fruit, as one act.
    // True and the flights started (the longest flight in `longestFlight`),
    // or false with every plot restored.
    bool finish(const std::function<void()>& saveRows, float& longestFlight);

private:
    struct Taken {
        PlotScript* tile;
        Data_Plot before;
        int amount;
    };
    StoreTransaction act_;
    std::vector<Taken> taken_;
    std::vector<int> ids_;
    int total_ = 0;
};
