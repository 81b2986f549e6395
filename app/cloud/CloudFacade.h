#pragma once
#include "app/cloud/CloudService.h"

// The cloud subsystem's facade over the real-time upload.
class CloudFacade : public CloudService {
public:
    void uploadPending() override;
    void beginEmailLogin(LoginDone done) override;
    void beginSocialLogin(int sdkLoginType, LoginDone done) override;
    bool socialLoginAvailable() const override;
    void deleteAccount(std::function<void(bool ok)> done) override;
    // A dialog: what was kept, and for a logged-in learner the account's copy to restore.
    void offerStoreRecovery(bool loggedIn, bool salvaged, int kept) override;
};
