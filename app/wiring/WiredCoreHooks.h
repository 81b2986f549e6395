#pragma once
#include "app/core/CoreHooks.h"

// The store's calls to the orchard and the hub, through their facades.
class WiredCoreHooks : public CoreHooks {
public:
    bool isLoadingStart() const override;
    void setProfileImage(bool checkedInToday) override;
    void setNoSyncButton(bool shown) override;
    bool hasHalfWindowOpen() const override;
    void openSureToQuit() override;
    void speedUpAllPlot() override;
    void refreshValueText() override;
    std::span<const Data_Plot> allPlotDatas() const override;
    void logCustomEvent(const std::string& name) override;
    void setCrashReporterUserId(const std::string& id) override;
};
