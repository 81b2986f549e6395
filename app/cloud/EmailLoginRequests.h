#pragma once
#include <functional>
#include <string>
#include "app/core/RunState.h"

class LoginDialog;
namespace engine {
class Component;
}

// The one-time-code steps of the e-mail login: ask for a code, resend it,
// verify a typed code. The device never holds the mailed code; the cloud
// alone decides, and a verify succeeds only when its reply carries a session.
// Requests run on `host` (the dialog) and stop with it.
class EmailLoginRequests {
public:
    static constexpr const char* kTag = "EmailLogin";
    static constexpr size_t kCodeLength = 6;

    // Trimmed; the first "@" neither first nor last.
    static bool IsAcceptedAddress(const std::string& typed);
    // Exactly six ASCII digits after trimming.
    static bool IsAcceptedCode(const std::string& typed);
    static std::string Trim(const std::string& s);

    // Mails a code to the trimmed address (busy overlay and its error panel);
    // `done(true)` once the cloud mailed it. A rejected address sends nothing.
    static void RequestCode(engine::Component* host, const std::string& typedAddress, std::function<void(bool)> done);
    // The same again, without the overlay.
    static void Resend(engine::Component* host, std::function<void(bool)> done);
    // Checks the code; on success the login record takes the address and the
    // session, and the login flow goes on with `dialog`, the overlay still
    // shown. `done(false)` (overlay closed) for a wrong code or no answer.
    static void Verify(engine::Component* host, const std::string& typedCode, LoginDialog* dialog,
                       std::function<void(bool)> done);

    // The address the code was asked for, in this run.
    static std::string& cacheEmail() { return runState<Run>().cacheEmail; }

private:
    struct Run : engine::Service {
        std::string cacheEmail;
    };
};
