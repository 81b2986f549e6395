#pragma once
#include "app/cloud/CloudHooks.h"

// The social-login SDK, on a desktop: the development identity provider's
// page in the browser; the settings page's login block and the account
// panel, through the settings facade.
class WiredCloudHooks : public CloudHooks {
public:
    void socialLogin(int loginType, SocialCallback done) override;
    void refreshSettingsLogin() override;
    void accountDeletionFinished(bool deleted) override;
};
