#pragma once
#include "app/ui/HubCoreHooks.h"

// The store's calls to the orchard and the home screen; the hub's own two
// (profile button, no-sync button) come from HubCoreHooks.
class WiredCoreHooks : public HubCoreHooks {
public:
    bool isLoadingStart() const override;
    void speedUpAllPlot() override;
    void refreshValueText() override;
    std::span<const Data_Plot> allPlotDatas() const override;
};
