/*
 * Makes one pass over the plots, letting each record catch up in place while it collects the ids
 * to save and the number of fruits taken.
 */
#include "app/orchard/PlotRefresh.h"

#include "app/core/Data_Plot.h"
#include "app/orchard/PetManager.h"

PlotRefresh::Result PlotRefresh::Run(std::span<Data_Plot> plots, const PetManager& pets, int64_t now,
                                     bool hasAdjustData) {
    Result r;
    r.god = pets.HasPet(PetManager::Pet_God);
    const int64_t godEnd = pets.GetPetWorkEndTime(PetManager::Pet_God);
    const int64_t timeEnd = pets.GetPetWorkEndTime(PetManager::Pet_Time);
    for (Data_Plot& p : plots) {
        int n = 0;
        if (r.god) {
            n = p.GodAndTimeCheck(godEnd, timeEnd);
            r.godHarvests += n;
        }
        const bool updated = p.CheckAndUpdate(now);
        // hasAdjustData puts every sown plot on the list, so repaired rows are saved even when
        // nothing else changed.
        if (p.status != Data_Plot::Brown && (n > 0 || updated || hasAdjustData)) r.changed.push_back(p.plot_id);
    }
    return r;
}
