/*
 * Starts an e-mail, Google or Apple login and hands the outcome to the nearest StartIntroScript on
 * its own node or above, which decides the next page. Each login passes completion() as its
 * callback, and CompleteAfterLogin forwards the result once somebody is logged in. Enabling the
 * view shows or hides the social buttons and subscribes to the disclaimer's link clicks; disabling
 * it drops that subscription.
 */
#include "app/onboarding/StartIntroLoginView.h"

#include "app/cloud/CloudService.h"
#include "app/sound/SoundService.h"
#include "app/onboarding/LegalLinks.h"
#include "app/onboarding/OnboardingHooks.h"
#include "app/onboarding/StartIntroScript.h"
#include "app/ui/RichTextLinkHandler.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"

namespace {
// The social-login SDK's numbering.
constexpr int kSdkGoogle = 0;
constexpr int kSdkApple = 2;
}  // namespace

void StartIntroLoginView::awake() {
    // The search starts at this node and stops at the first match; a script assigned beforehand is
    // kept.
    for (engine::Node* n = node(); n && !startIntroScript; n = n->parent())
        startIntroScript = n->getComponent<StartIntroScript>();
}

CloudService::LoginDone StartIntroLoginView::completion() {
    // The login can finish after this view is destroyed; the handle then tests false and the
    // result is dropped.
    engine::Handle<StartIntroLoginView> self(this);
    return [self](LoginCompletionResult r) {
        if (self) self->CompleteAfterLogin(r);
    };
}

void StartIntroLoginView::LoginWithEmail() { CloudService::get().beginEmailLogin(completion()); }

void StartIntroLoginView::LoginWithGoogle() {
    SoundService::get().playClick();
    CloudService::get().beginSocialLogin(kSdkGoogle, completion());
}

void StartIntroLoginView::LoginWithApple() {
    SoundService::get().playClick();
    CloudService::get().beginSocialLogin(kSdkApple, completion());
}

void StartIntroLoginView::SkipLogin() {
    SoundService::get().playClick();
    if (startIntroScript) startIntroScript->SkipLogin();
}

void StartIntroLoginView::CompleteAfterLogin(LoginCompletionResult result) {
    // A login that left nobody logged in keeps the learner on this page.
    if (!OnboardingHooks::get().loggedIn()) {
        engine::Log::tagged(engine::LogLevel::Info, "StartIntro", "login ended without a logged-in learner");
        return;
    }
    if (startIntroScript) startIntroScript->ShowLoginCompletion(result);
}

bool StartIntroLoginView::TryGetDisclaimerUrl(const std::string& linkId, std::string& url) {
    if (linkId == "terms") {
        url = LegalLinks::TermsAndConditions();
        return true;
    }
    if (linkId == "privacy") {
        url = LegalLinks::PrivacyPolicy();
        return true;
    }
    // An unknown id leaves url untouched, and OpenDisclaimerLink then opens nothing.
    return false;
}

void StartIntroLoginView::OpenDisclaimerLink(const std::string& linkId) {
    std::string url;
    if (TryGetDisclaimerUrl(linkId, url)) OnboardingHooks::get().openUrl(url);
}

void StartIntroLoginView::onEnable() {
    // A social login is offered only where an identity provider answers.
    const bool social = CloudService::get().socialLoginAvailable();
    for (const char* name : {"LoginGoogleButton", "LoginAppleButton"})
        if (engine::Node* button = node()->find(name)) button->setActive(social);
    engine::Node* disclaimer = node()->find("LoginDisclaimer");
    auto* label = disclaimer ? disclaimer->getComponent<engine::ui::Label>() : nullptr;
    if (!label) return;
    label->raycastTarget = true;
    disclaimerLinkHandler = disclaimer->getComponent<RichTextLinkHandler>();
    if (!disclaimerLinkHandler) disclaimerLinkHandler = disclaimer->addComponent<RichTextLinkHandler>();
    // Dropping the old subscription first keeps a repeated enable from opening a link twice per
    // click.
    disclaimerLinkHandler->OnLinkClick.remove(linkSubscription_);
    engine::Handle<StartIntroLoginView> self(this);
    linkSubscription_ = disclaimerLinkHandler->OnLinkClick.add([self](const std::string& id) {
        if (self) self->OpenDisclaimerLink(id);
    });
}

void StartIntroLoginView::onDisable() {
    if (disclaimerLinkHandler && linkSubscription_) disclaimerLinkHandler->OnLinkClick.remove(linkSubscription_);
    // Zero marks that no subscription is held, which the test above relies on.
    linkSubscription_ = 0;
}
