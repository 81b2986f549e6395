#include "app/cloud/CloudFacade.h"

#include "app/cloud/AccountDeletion.h"
#include "app/cloud/AnalyticsManager.h"
#include "app/cloud/DevIdentitySignIn.h"
#include "app/cloud/LoginFlowService.h"
#include "app/cloud/RealTimeUpload.h"
#include "app/cloud/SurveyUpload.h"
#include "app/core/GameManager.h"

void CloudFacade::uploadPending() { RealTimeUpload::RealTimeBackup(); }

void CloudFacade::sendDataSurvey() { SurveyUpload::CheckSendDataSurvey(); }

void CloudFacade::logEventCounter(const std::string& name,
                                  const std::vector<std::pair<std::string, std::string>>& parameters) {
    AnalyticsManager::Parameters typed;
    for (const auto& [key, value] : parameters) typed.emplace_back(key, value);
    AnalyticsManager::LogEventCounter(name, typed);
}

void CloudFacade::logCustomEvent(const std::string& name) { AnalyticsManager::LogCustomEvent(name); }

std::string CloudFacade::loginEmail() const {
    const auto& l = GameManager::User_Data_Login;
    return l && l->is_login() ? l->email : std::string();
}

void CloudFacade::beginEmailLogin(LoginDone done) { LoginFlowService::BeginEmailLogin(std::move(done), true); }

void CloudFacade::beginSocialLogin(int sdkLoginType, LoginDone done) {
    LoginFlowService::BeginSocialLogin(sdkLoginType, std::move(done), true);
}

bool CloudFacade::socialLoginAvailable() const { return DevIdentitySignIn::Available(); }

void CloudFacade::deleteAccount(std::function<void(bool ok)> done) {
    AccountDeletion::DeleteAccount(nullptr, [done = std::move(done)](AccountDeletion::Outcome outcome) {
        if (done) done(outcome == AccountDeletion::Outcome::Deleted);
    });
}
