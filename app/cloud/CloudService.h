#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

enum class LoginCompletionResult { AccountCreated = 0, ExistingAccountRestored = 1 };

// The cloud subsystem's facade: the real-time upload, the survey upload,
// analytics, the logins and the account. Without a registered implementation nothing is sent and the
// account is refused.
class CloudService : public engine::Service {
public:
    // The upload step of the orchard's 5 s tick: pending real-time changes of
    // a logged-in learner go to the cloud.
    virtual void uploadPending() {}
    // The survey step of the same tick.
    virtual void sendDataSurvey() {}
    // Analytics: an event counted in the cloud ("orchard_seed_50_3"), and a
    // custom event without parameters.
    virtual void logEventCounter(const std::string& /*name*/,
                                 const std::vector<std::pair<std::string, std::string>>& /*parameters*/ = {}) {}
    virtual void logCustomEvent(const std::string& /*name*/) {}
    // A login the learner asked for: by a mailed code, or by a social
    // account (sdkLoginType 0 Google, 2 Apple); `done` runs once it is
    // complete. The first-run road skips the overwrite confirmation.
    using LoginDone = std::function<void(LoginCompletionResult)>;
    virtual void beginEmailLogin(LoginDone /*done*/) {}
    virtual void beginSocialLogin(int /*sdkLoginType*/, LoginDone /*done*/) {}
    // Whether a social login can be offered on this machine.
    virtual bool socialLoginAvailable() const { return false; }
    // The user database had to be made anew (`kept` rows salvaged from a
    // damaged one, or none): tells the learner, and for a logged-in learner
    // offers the account's copy. The choice ends the hold on uploads
    // (GameManager::ReleaseUploadHold). Without a cloud nothing is offered.
    virtual void offerStoreRecovery(bool /*loggedIn*/, bool /*salvaged*/, int /*kept*/) {}
    // The crash reports name this install's learner (by the support id made
    // from `installId`, never by the install id itself).
    virtual void setCrashReportUser(const std::string& /*installId*/) {}
    // The logged-in e-mail, "" when none.
    virtual std::string loginEmail() const { return {}; }
    // Asks the cloud to delete the account. The cloud's answer, deleted or
    // refused (the account panel shows which), closes the asking dialog
    // (`done(true)`); no answer leaves it open with the busy overlay's error
    // panel (`done(false)`).
    virtual void deleteAccount(std::function<void(bool answered)> done) {
        if (done) done(false);
    }

    // A word's content error to the spreadsheet web app (kind "20"), sent
    // without waiting for the reply; a failure is only logged.
    struct WordErrorReport {
        int32_t wordId = 0;
        std::string orchard, plot, word, choice, category, description;
    };
    virtual void sendWordErrorReport(const WordErrorReport& /*report*/) {}

    // A challenge question that seems to have two right answers, to the
    // spreadsheet web app (kind "25"); `done` gets true only when the cloud
    // answered status 1 (a failure is logged, never the payload).
    struct QuestionReport {
        std::string orchard, word, question, options, selected;
    };
    virtual void sendQuestionReport(const QuestionReport& /*report*/, std::function<void(bool ok)> done) {
        if (done) done(false);
    }

    // The contact form's message to the spreadsheet web app (kind "10"), with
    // the device's diagnostics and usage numbers; `done` gets true only when
    // the cloud answered status 1 (a failure is logged, never the payload).
    struct ContactReport {
        std::string email, content, info, numbers;
    };
    virtual void sendContactReport(const ContactReport& /*report*/, std::function<void(bool ok)> done) {
        if (done) done(false);
    }

    static CloudService& get() { return engine::serviceOrDefault<CloudService>(); }
};
