#pragma once
#include <functional>
#include <string>

namespace engine {

// Account kinds a social login can use.
enum class SocialLoginKind { Google = 0, Facebook = 1, Apple = 2 };

struct SocialLoginResult {
    bool ok = false;
    std::string email;
    std::string userId;
    std::string error;  // set when !ok
};

// The social-login SDK. The result arrives on the main thread during a frame.
class SocialLogin {
public:
    virtual ~SocialLogin() = default;
    virtual void login(SocialLoginKind kind, std::function<void(const SocialLoginResult&)> done) = 0;
    virtual void signOut() = 0;
};

}  // namespace engine
