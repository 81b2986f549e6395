#include "app/wiring/WiredCloudHooks.h"

#include "app/orchard/PlotManager.h"
#include "app/ui/LoadingScript.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"

namespace {
LoadingScript* overlay() { return UIController::me ? UIController::me->loadingScript : nullptr; }
}  // namespace

void WiredCloudHooks::busyShow() {
    if (LoadingScript* l = overlay()) l->ShowLoading();
}

void WiredCloudHooks::busyError() {
    if (LoadingScript* l = overlay()) l->ShowError();
}

void WiredCloudHooks::busyClose() {
    if (LoadingScript* l = overlay()) l->CloseSelf();
}

void WiredCloudHooks::openLoginEmail(int page) {
    if (!UIController::me) return;
    // The dialog opens on its address page; it has no way yet to start on another.
    if (page != 0)
        engine::Log::tagged(engine::LogLevel::Info, "Wiring", "login_email opens on its first page, not page " +
                                                                  std::to_string(page));
    UIController::me->OpenHalf("login_email");
}

void WiredCloudHooks::killAllTweener() {
    if (PlotManager::me) PlotManager::me->KillAllTweener();
}
