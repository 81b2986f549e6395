#include "app/cloud/CloudFacade.h"

#include "app/cloud/LoginFlowService.h"
#include "app/cloud/RealTimeUpload.h"

void CloudFacade::uploadPending() { RealTimeUpload::RealTimeBackup(); }

void CloudFacade::beginEmailLogin(LoginDone done) { LoginFlowService::BeginEmailLogin(std::move(done), true); }

void CloudFacade::beginSocialLogin(int sdkLoginType, LoginDone done) {
    LoginFlowService::BeginSocialLogin(sdkLoginType, std::move(done), true);
}
