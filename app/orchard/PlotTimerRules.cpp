/*
 * Scans the plots once for the earliest due time, which tells the caller which plot a timer
 * belongs to.
 */
#include "app/orchard/PlotTimerRules.h"

#include "app/core/Data_Plot.h"

namespace {
template <class Pick>
std::optional<PlotTimerRules::Due> earliest(std::span<const Data_Plot> plots, Pick pick) {
    std::optional<PlotTimerRules::Due> best;
    for (const Data_Plot& p : plots) {
        const int64_t at = pick(p);
        // Zero or less means no time is set, so the plot is skipped; if none is left, the result
        // is empty.
        if (at <= 0) continue;
        // Strictly earlier, so the first of equal times (lowest id) stays.
        if (!best || at < best->at) best = PlotTimerRules::Due{p.plot_id, at};
    }
    return best;
}
}  // namespace

std::optional<PlotTimerRules::Due> PlotTimerRules::EarliestWater(std::span<const Data_Plot> plots) {
    return earliest(plots, [](const Data_Plot& p) {
        // A plot that is not green yields 0, which earliest() passes over.
        return p.status == Data_Plot::Green ? p.next_water_timestamp : int64_t{0};
    });
}

std::optional<PlotTimerRules::Due> PlotTimerRules::EarliestFruit(std::span<const Data_Plot> plots) {
    return earliest(plots, [](const Data_Plot& p) { return p.next_fruit_timestamp; });
}
