#include "app/wiring/WiredCoreHooks.h"

#include "app/orchard/PlotManager.h"
#include "app/orchard/ValueShowScript.h"

bool WiredCoreHooks::isLoadingStart() const {
    // Without an orchard nothing is loading: the start-up must not wait on it.
    return PlotManager::me && PlotManager::isLoadingStart;
}

void WiredCoreHooks::speedUpAllPlot() {
    if (PlotManager::me) PlotManager::me->SpeedUpAllPlot();
}

void WiredCoreHooks::refreshValueText() {
    if (ValueShowScript::me) ValueShowScript::me->RefreshText();
}

std::span<const Data_Plot> WiredCoreHooks::allPlotDatas() const {
    // Before the first load the records are blank placeholders, not the orchard.
    if (!PlotManager::me || Data_Plot::orchard_id < 0) return {};
    return PlotManager::me->all_plot_datas;
}
