#include "app/cloud/CloudFacade.h"

#include "app/cloud/AccountDeletion.h"
#include "app/cloud/DevIdentitySignIn.h"
#include "app/cloud/LoginFlowService.h"
#include "app/cloud/RealTimeUpload.h"

void CloudFacade::uploadPending() { RealTimeUpload::RealTimeBackup(); }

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
