#pragma once
#include "app/cloud/CloudService.h"

// The cloud subsystem's facade over the real-time upload, the survey upload,
// analytics, the logins and the account.
class CloudFacade : public CloudService {
public:
    void uploadPending() override;
    void sendDataSurvey() override;
    void sendWordErrorReport(const WordErrorReport& report) override;
    void sendQuestionReport(const QuestionReport& report, std::function<void(bool ok)> done) override;
    void sendContactReport(const ContactReport& report, std::function<void(bool ok)> done) override;
    void logEventCounter(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& parameters = {}) override;
    void logCustomEvent(const std::string& name) override;
    std::string loginEmail() const override;
    void beginEmailLogin(LoginDone done) override;
    void beginSocialLogin(int sdkLoginType, LoginDone done) override;
    bool socialLoginAvailable() const override;
    void deleteAccount(std::function<void(bool answered)> done) override;
    // A dialog: what was kept, and for a logged-in learner the account's copy to restore.
    void offerStoreRecovery(bool loggedIn, bool salvaged, int kept) override;
    void setCrashReportUser(const std::string& installId) override;
};
