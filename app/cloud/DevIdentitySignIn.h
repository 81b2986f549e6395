#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/cloud/CloudHooks.h"

// The desktop's social login: the development identity provider of the local
// cloud signs an address in and answers its e-mail, user id and signed token.
// Only the loopback server offers it, and only to a process that can read the
// secret it writes into its data folder (`QUILLAMO_DEV_IDENTITY_SECRET` names
// the file; by default dev-identity.secret in quillamo-cloud's data folder
// under $XDG_DATA_HOME, as scripts/run-app.sh starts it).
class DevIdentitySignIn {
public:
    static constexpr const char* kStartPath = "/dev-identity/start";
    static constexpr const char* kPath = "/dev-identity/token.json";
    static constexpr const char* kPagePath = "/dev-identity";
    static constexpr const char* kTag = "DevIdentity";
    // Seconds between asks whether the page was sent, and how long the page may take.
    static constexpr double kPollSeconds = 1.0;
    static constexpr double kPageTimeoutSeconds = 600.0;

    // The secret, when the cloud is on loopback and the file is readable.
    static std::optional<std::string> Secret();
    // Whether a social login can be offered on this machine.
    static bool Available() { return Secret().has_value(); }
    static std::string SecretPath();

    // Signs `email` in directly (scripted runs and tests). `done` gets the
    // account, or nothing after a logged failure.
    static void SignIn(const std::string& email, CloudHooks::SocialCallback done);
    // The learner's way: the provider's page opens in the browser, the
    // learner enters an address there, and the account arrives here.
    // `openPage` opens a URL (false when it could not).
    static void SignInInBrowser(std::function<bool(const std::string& url)> openPage, CloudHooks::SocialCallback done);
};
