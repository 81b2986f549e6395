#pragma once
#include "app/cloud/CloudHooks.h"

// The cloud flows' busy overlay and login dialog, on the hub.
class WiredCloudHooks : public CloudHooks {
public:
    void busyShow() override;
    void busyError() override;
    void busyClose() override;
    void openLoginEmail(int page) override;
    void killAllTweener() override;
    // On a desktop: the local identity provider's page in the browser.
    void socialLogin(int loginType, SocialCallback done) override;
};
