#pragma once
#include "app/cloud/CloudHooks.h"

// The social-login SDK, on a desktop: the development identity provider's
// page in the browser; the settings page's login block and the account
// panel, through the settings facade. The support snapshot: the help's diagnostics.
class WiredCloudHooks : public CloudHooks {
public:
    void socialLogin(int loginType, SocialCallback done) override;
    void refreshSettingsLogin() override;
    void accountDeletionFinished(bool deleted) override;
    std::string captureSupportSnapshot() override;
};
