#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"

// The cloud subsystem's facade: the real-time upload, the survey upload and
// the account. Without a registered implementation nothing is sent and the
// account is refused.
class CloudService : public engine::Service {
public:
    // The upload step of the orchard's 5 s tick: pending real-time changes of
    // a logged-in learner go to the cloud.
    virtual void uploadPending() {}
    // The survey step of the same tick.
    virtual void sendDataSurvey() {}
    // The logged-in e-mail, "" when none.
    virtual std::string loginEmail() const { return {}; }
    // Asks the cloud to delete the account. The reply closes the asking
    // dialog (`done(true)`) or leaves it open with the busy overlay's error
    // panel.
    virtual void deleteAccount(std::function<void(bool ok)> done) {
        if (done) done(false);
    }

    static CloudService& get() { return engine::serviceOrDefault<CloudService>(); }
};
