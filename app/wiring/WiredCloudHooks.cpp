#include "app/wiring/WiredCloudHooks.h"

#include "app/cloud/DevIdentitySignIn.h"
#include "engine/native/Platform.h"

void WiredCloudHooks::socialLogin(int /*loginType*/, SocialCallback done) {
    DevIdentitySignIn::SignInInBrowser([](const std::string& url) { return engine::Platform::urlOpener().open(url); },
                                       std::move(done));
}
