#include "app/wiring/WiredCloudHooks.h"

#include "app/cloud/DevIdentitySignIn.h"
#include "app/cloud/Half_Login_Email.h"
#include "app/orchard/PlotManager.h"
#include "app/ui/LoadingScript.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"
#include "engine/native/Platform.h"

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
    Half_Login_Email::halfType = page;  // the page it opens on
    UIController::me->OpenHalf("login_email");
}

void WiredCloudHooks::killAllTweener() {
    if (PlotManager::me) PlotManager::me->KillAllTweener();
}

void WiredCloudHooks::socialLogin(int /*loginType*/, SocialCallback done) {
    DevIdentitySignIn::SignInInBrowser([](const std::string& url) { return engine::Platform::urlOpener().open(url); },
                                       std::move(done));
}
