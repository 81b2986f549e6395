/*
 * Signs in through the development identity provider by posting forms to the functions host and
 * reading an account from the JSON reply. The direct flow sends the address and the secret in one
 * request. The browser flow first obtains a `state`, opens a page that carries it, then polls with
 * the same `state` until the page is answered. Both need Secret() to succeed before their routine
 * is handed to CloudRequestHost. A routine that runs to its end calls `done` once, with nothing
 * after a logged failure.
 */
#include "app/cloud/DevIdentitySignIn.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/cloud/CloudRequestHost.h"
#include "app/cloud/CloudSettings.h"
#include "engine/core/Log.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebUrl.h"

namespace {

void fail(const std::string& why) { engine::Log::tagged(engine::LogLevel::Error, DevIdentitySignIn::kTag, why); }

std::optional<CloudHooks::SocialAccount> accountFrom(const std::string& body) {
    // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
    // ends in the failure below. The token and the e-mail are required; a missing user id is
    // passed on as "".
    const auto j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_object() && j.value("id_token", "") != "" && j.value("email", "") != "")
        return CloudHooks::SocialAccount{j.value("email", ""), j.value("user_id", ""), j.value("id_token", "")};
    fail("The identity reply holds no token.");
    return std::nullopt;
}

std::shared_ptr<engine::WebRequest> post(const char* path, engine::WebForm form) {
    auto request = engine::WebRequest::post(CloudSettings::functionsHost() + path, form);
    request->setTimeout(30);
    return request;
}

engine::Routine signIn(std::string email, std::string secret, CloudHooks::SocialCallback done) {
    auto request = post(DevIdentitySignIn::kPath, engine::WebForm{{"email", std::move(email)}, {"secret", std::move(secret)}});
    // The stop callback is in place before the request is sent, so a routine stopped while it
    // waits for the reply aborts the request.
    engine::OnStopped abortOnStop{[request] { request->abort(); }};
    co_await std::move(abortOnStop);
    request->send();
    co_await request;
    std::optional<CloudHooks::SocialAccount> account;
    if (!request->succeeded()) fail(request->error());
    else account = accountFrom(request->body());
    if (done) done(std::move(account));
}

engine::Routine signInInBrowser(std::string secret, std::function<bool(const std::string&)> openPage,
                                CloudHooks::SocialCallback done) {
    // The request in flight, for the stop callback to abort.
    auto current = std::make_shared<std::shared_ptr<engine::WebRequest>>();
    engine::OnStopped abortOnStop{[current] {
        if (*current) (*current)->abort();
    }};
    co_await std::move(abortOnStop);
    // Each new request is also stored in `*current`; otherwise the stop callback would abort an
    // earlier one and leave the one in flight running.
    auto request = *current = post(DevIdentitySignIn::kStartPath, engine::WebForm{{"secret", secret}});
    request->send();
    co_await request;
    // A failed request is parsed as "", which yields no object and thus an empty state. Both kinds
    // of failure then meet in the one branch below.
    const auto started = nlohmann::json::parse(request->succeeded() ? request->body() : "", nullptr, false);
    const std::string state = started.is_object() ? started.value("state", "") : "";
    if (state.empty()) {
        fail(request->succeeded() ? "The identity provider started no sign-in." : request->error());
        if (done) done(std::nullopt);
        co_return;
    }
    const std::string page = CloudSettings::functionsHost() + DevIdentitySignIn::kPagePath + "?state=" + state;
    // An empty `openPage` function counts as a page that could not be opened.
    if (!openPage || !openPage(page)) {
        fail("The sign-in page could not be opened in the browser.");
        if (done) done(std::nullopt);
        co_return;
    }
    // The page is answered in the browser; ask until it has been.
    for (double waited = 0; waited < DevIdentitySignIn::kPageTimeoutSeconds; waited += DevIdentitySignIn::kPollSeconds) {
        // The pause comes before each ask. `waited` adds up the pauses alone, so with 1 second
        // steps and a limit of 600 there are at most 600 asks, and the time the requests take
        // comes on top.
        co_await engine::WaitSecondsRealtime{DevIdentitySignIn::kPollSeconds};
        request = *current = post(DevIdentitySignIn::kPath, engine::WebForm{{"secret", secret}, {"state", state}});
        request->send();
        co_await request;
        // Status 202 means that the page is still unanswered. Any other status ends the polling,
        // so one failed ask also ends the sign-in.
        if (request->status() == 202) continue;
        std::optional<CloudHooks::SocialAccount> account;
        if (!request->succeeded()) fail(request->error());
        else account = accountFrom(request->body());
        if (done) done(std::move(account));
        co_return;
    }
    fail("The sign-in page was not answered in time.");
    if (done) done(std::nullopt);
}

}  // namespace

// The file named by the environment wins, then $XDG_DATA_HOME, then ~/.local/share under $HOME.
// Empty variables count as unset, and "" is returned when none of them helps.
std::string DevIdentitySignIn::SecretPath() {
    if (const char* p = std::getenv("QUILLAMO_DEV_IDENTITY_SECRET"); p && *p) return p;
    std::string data;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) data = x;
    else if (const char* h = std::getenv("HOME"); h && *h) data = std::string(h) + "/.local/share";
    else return {};
    return data + "/quillamo-cloud/dev-identity.secret";
}

// The file is read again on each call, so Available() follows the provider as it appears or goes.
// Only the first line counts, without its line break.
std::optional<std::string> DevIdentitySignIn::Secret() {
    const auto host = engine::WebUrl::parse(CloudSettings::functionsHost());
    // This comes before the file is opened: with a cloud on another host there is no secret, so
    // neither flow can send it there.
    if (!host || !host->isLoopback()) return std::nullopt;
    const std::string path = SecretPath();
    if (path.empty()) return std::nullopt;
    std::ifstream in(path);
    std::string secret;
    if (!std::getline(in, secret) || secret.empty()) return std::nullopt;
    return secret;
}

void DevIdentitySignIn::SignIn(const std::string& email, CloudHooks::SocialCallback done) {
    auto secret = Secret();
    // On this path `done` runs before SignIn() returns, so the caller must be ready for the
    // callback by then.
    if (!secret) {
        fail("No identity provider on this machine (its secret file " + SecretPath() + " cannot be read).");
        if (done) done(std::nullopt);
        return;
    }
    CloudRequestHost::run(signIn(email, std::move(*secret), std::move(done)));
}

void DevIdentitySignIn::SignInInBrowser(std::function<bool(const std::string& url)> openPage, CloudHooks::SocialCallback done) {
    auto secret = Secret();
    if (!secret) {
        fail("No identity provider on this machine (its secret file " + SecretPath() + " cannot be read).");
        if (done) done(std::nullopt);
        return;
    }
    CloudRequestHost::run(signInInBrowser(std::move(*secret), std::move(openPage), std::move(done)));
}
