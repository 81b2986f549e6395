#pragma once
#include "app/cloud/CloudHooks.h"

// The social-login SDK, on a desktop: the development identity provider's
// page in the browser. The support snapshot: the help's diagnostics.
class WiredCloudHooks : public CloudHooks {
public:
    void socialLogin(int loginType, SocialCallback done) override;
    std::string captureSupportSnapshot() override;
};
