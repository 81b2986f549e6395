#include "app/orchard/PlotCountdown.h"

#include <algorithm>

#include "app/core/Data_Plot.h"
#include "app/core/ExtensionMethods.h"
#include "engine/locale/Localization.h"

void PlotCountdown::start(int64_t deadline, int64_t now) {
    deadline_ = deadline;
    remaining_ = std::max<int64_t>(deadline - now, 1);
}

bool PlotCountdown::step(int64_t now) {
    // At least a second less per step: a deadline half a second away (shown
    // as 1 s) is reached at the first step, whatever the clock's rounding.
    remaining_ = std::min(remaining_ - 1, deadline_ - now);
    return remaining_ <= 0;
}

std::string PlotCountdown::text() const {
    return engine::Localization::get("ObjectInScene/澆水") + ": " + ExtensionMethods::ToTimeString(remaining_);
}

bool PlotCountdown::DryAtDeadline(Data_Plot& plot) {
    if (plot.status != Data_Plot::Green) return false;
    plot.CheckAndUpdate(plot.next_water_timestamp);
    return plot.status == Data_Plot::Yellow;
}

int64_t PlotDaysWaiting(const Data_Plot& plot, int64_t now) {
    if (plot.status != Data_Plot::Yellow && plot.status != Data_Plot::Blue) return 0;
    return std::max<int64_t>(0, now - plot.next_water_timestamp) / 86400;
}
