#pragma once
#include "engine/native/SocialLogin.h"

namespace engine {

// No social-login SDK on a desktop: every login fails, on the next frame,
// with an error the login flow shows like any other failure.
class DesktopSocialLogin final : public SocialLogin {
public:
    void login(SocialLoginKind kind, std::function<void(const SocialLoginResult&)> done) override;
    void signOut() override {}
};

}  // namespace engine
