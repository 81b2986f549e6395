/*
 * Starts the social sign-in in the browser and passes login and account changes on to the settings
 * service. The login type is ignored, so each type goes through the same sign-in.
 */
#include "app/wiring/WiredCloudHooks.h"

#include "app/cloud/DevIdentitySignIn.h"
#include "app/settings/SettingsService.h"
#include "engine/native/Platform.h"

void WiredCloudHooks::socialLogin(int /*loginType*/, SocialCallback done) {
    DevIdentitySignIn::SignInInBrowser([](const std::string& url) { return engine::Platform::urlOpener().open(url); },
                                       std::move(done));
}

void WiredCloudHooks::refreshSettingsLogin() { SettingsService::get().refreshLoginDisplay(); }

void WiredCloudHooks::accountDeletionFinished(bool deleted) { SettingsService::get().accountDeletionFinished(deleted); }
