#include "app/wiring/WiredCloudWindowHooks.h"

#include "app/orchard/PlotManager.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"

void WiredCloudWindowHooks::reloadAfterRestore() {
    UIController* hub = UIController::me;
    if (!hub) {
        engine::Log::tagged(engine::LogLevel::Warning, "Wiring", "no hub to reload after the restore");
        return;
    }
    // The dialog that asked closes itself; the settings window goes with the reload.
    hub->ReloadDo(nullptr, true);
}

void WiredCloudWindowHooks::pauseRealtimeUpload(bool pause) {
    if (PlotManager::me) PlotManager::me->PauseOrResumeRealtimeBackupTimer(pause);
}
