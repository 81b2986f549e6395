#include "app/wiring/WiredCloudWindowHooks.h"

#include "app/orchard/PlotManager.h"

void WiredCloudWindowHooks::pauseRealtimeUpload(bool pause) {
    if (PlotManager::me) PlotManager::me->PauseOrResumeRealtimeBackupTimer(pause);
}
