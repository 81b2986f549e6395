/*
 * Forwards the store's calls to the orchard, hub and cloud services, and the crash reporter's user
 * id to ServiceAPI. No state is kept here: the service is looked up anew on each call.
 */
#include "app/wiring/WiredCoreHooks.h"

#include "app/cloud/CloudService.h"
#include "app/cloud/ServiceAPI.h"
#include "app/orchard/OrchardService.h"
#include "app/ui/HubService.h"

bool WiredCoreHooks::isLoadingStart() const { return OrchardService::get().isLoadingStart(); }

void WiredCoreHooks::setProfileImage(bool checkedInToday) { HubService::get().setProfileImage(checkedInToday); }

void WiredCoreHooks::setNoSyncButton(bool shown) { HubService::get().setNoSyncButton(shown); }

bool WiredCoreHooks::hasHalfWindowOpen() const { return HubService::get().hasHalfWindowOpen(); }

void WiredCoreHooks::openSureToQuit() { HubService::get().openSureToQuit(3); }

void WiredCoreHooks::speedUpAllPlot() { OrchardService::get().speedUpAllPlots(); }

void WiredCoreHooks::refreshValueText() { OrchardService::get().refreshCounters(); }

// The span is a view that owns no plots, so it must not be kept beyond the life of the storage it
// points into.
std::span<const Data_Plot> WiredCoreHooks::allPlotDatas() const { return OrchardService::get().plots(); }

void WiredCoreHooks::logCustomEvent(const std::string& name) { CloudService::get().logCustomEvent(name); }

void WiredCoreHooks::setCrashReporterUserId(const std::string& id) { ServiceAPI::SetCrashReportUserId(id); }
