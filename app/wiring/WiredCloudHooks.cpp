#include "app/wiring/WiredCloudHooks.h"

#include "app/cloud/DevIdentitySignIn.h"
#include "app/cloud/Half_Login_Email.h"
#include "app/orchard/OrchardService.h"
#include "app/ui/HubService.h"
#include "engine/native/Platform.h"

void WiredCloudHooks::busyShow() { HubService::get().busy(HubService::Busy::Show); }

void WiredCloudHooks::busyError() { HubService::get().busy(HubService::Busy::Error); }

void WiredCloudHooks::busyClose() { HubService::get().busy(HubService::Busy::Close); }

void WiredCloudHooks::openLoginEmail(int page) {
    Half_Login_Email::halfType = page;  // the page it opens on
    HubService::get().openHalf("login_email");
}

void WiredCloudHooks::killAllTweener() { OrchardService::get().killTimers(); }

void WiredCloudHooks::socialLogin(int /*loginType*/, SocialCallback done) {
    DevIdentitySignIn::SignInInBrowser([](const std::string& url) { return engine::Platform::urlOpener().open(url); },
                                       std::move(done));
}
