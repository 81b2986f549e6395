#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/cloud/CloudHooks.h"

// The desktop's social login: the development identity provider of the local
// cloud signs an address in and answers its e-mail, user id and signed token.
// Only the loopback server offers it; the request policy keeps plain http to
// loopback anyway.
class DevIdentitySignIn {
public:
    static constexpr const char* kPath = "/dev-identity/token.json";
    static constexpr const char* kTag = "DevIdentity";
    // `done` gets the account, or nothing after a logged failure (no provider,
    // a refused address, a reply without a token).
    static void SignIn(const std::string& email, CloudHooks::SocialCallback done);
};
