#include "app/cloud/DevIdentitySignIn.h"

#include <nlohmann/json.hpp>

#include "app/cloud/CloudRequestHost.h"
#include "app/cloud/CloudSettings.h"
#include "engine/core/Log.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"

namespace {

engine::Routine signIn(std::string email, CloudHooks::SocialCallback done) {
    auto request = engine::WebRequest::post(CloudSettings::functionsHost() + DevIdentitySignIn::kPath,
                                            engine::WebForm{{"email", std::move(email)}});
    request->setTimeout(30);
    engine::OnStopped abortOnStop{[request] { request->abort(); }};
    co_await std::move(abortOnStop);
    request->send();
    co_await request;
    std::optional<CloudHooks::SocialAccount> account;
    if (!request->succeeded()) {
        engine::Log::tagged(engine::LogLevel::Error, DevIdentitySignIn::kTag, request->error());
    } else {
        const auto j = nlohmann::json::parse(request->body(), nullptr, false);
        if (j.is_object() && j.value("id_token", "") != "" && j.value("email", "") != "")
            account = CloudHooks::SocialAccount{j.value("email", ""), j.value("user_id", ""), j.value("id_token", "")};
        else
            engine::Log::tagged(engine::LogLevel::Error, DevIdentitySignIn::kTag, "The identity reply holds no token.");
    }
    if (done) done(std::move(account));
}

}  // namespace

void DevIdentitySignIn::SignIn(const std::string& email, CloudHooks::SocialCallback done) {
    CloudRequestHost::run(signIn(email, std::move(done)));
}
