/*
 * Runs a harvest in two phases: take changes each plot in memory and keeps a copy of its record,
 * then finish writes the rows and commits. The commit's result decides between flying the fruit
 * and putting the copies back.
 */
#include "app/orchard/HarvestAct.h"

#include <algorithm>

#include "app/core/DBManager.h"
#include "app/orchard/PlotScript.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"

HarvestAct::HarvestAct(std::string name) : act_(std::move(name)) {}

void HarvestAct::take(PlotScript* tile) {
    // Copied before HarvestDO changes the record, because UndoHarvest needs the earlier state.
    Data_Plot before = *tile->plot_data_ref;
    const int amount = tile->HarvestDO();
    taken_.push_back({tile, std::move(before), amount});
    ids_.push_back(tile->plot_data_ref->plot_id);
    total_ += amount;
}

bool HarvestAct::finish(const std::function<void()>& saveRows, float& longestFlight) {
    if (saveRows) saveRows();
    DBManager::Save();
    if (act_.commit()) {
        // Flights only ever raise longestFlight, so a larger value the caller passed in survives.
        for (const Taken& t : taken_) longestFlight = std::max(longestFlight, t.tile->FlyHarvest(t.amount));
        return true;
    }
    // The store rolled the fruit back; the plots in memory follow it.
    for (const Taken& t : taken_) t.tile->UndoHarvest(t.before);
    engine::Log::tagged(engine::LogLevel::Error, "PlotManager",
                        "harvest of " + std::to_string(taken_.size()) + " plot(s) not stored; the fruit stays on them");
    HubService::get().showBulletScreen(engine::Localization::get("Orchard/HarvestNotSaved"));
    return false;
}
