#pragma once
#include <string>

#include "app/cloud/CloudService.h"
#include "engine/core/Component.h"

class RichTextLinkHandler;
class StartIntroScript;

// The road's login page: e-mail, Google or Apple through the login flows
// (never asking twice before an account's data replaces the local data), a
// skip, and a disclaimer with links to the terms and the privacy policy.
class StartIntroLoginView : public engine::Component {
public:
    StartIntroScript* startIntroScript = nullptr;
    RichTextLinkHandler* disclaimerLinkHandler = nullptr;

    void LoginWithEmail();
    void LoginWithGoogle();
    void LoginWithApple();
    void SkipLogin();
    void CompleteAfterLogin(LoginCompletionResult result);
    static bool TryGetDisclaimerUrl(const std::string& linkId, std::string& url);
    void OpenDisclaimerLink(const std::string& linkId);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "StartIntroLoginView"; }

private:
    CloudService::LoginDone completion();
    int linkSubscription_ = 0;
};
