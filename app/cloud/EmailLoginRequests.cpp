/*
 * Runs the steps of the code login as cloud requests of one type, SendOtp: an empty code in the
 * payload asks for a mail, a filled one asks for a check. RequestCode() comes first, since it
 * caches the address that Resend() and Verify() send. Verify() completes the login record and
 * passes control to LoginFlowService. Input that fails the local format check ends with
 * `done(false)` before a request is made.
 */
#include "app/cloud/EmailLoginRequests.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "app/ui/HubService.h"
#include "app/cloud/CloudReply.h"
#include "app/cloud/CloudRequest.h"
#include "app/cloud/CloudRequestHost.h"
#include "app/cloud/CloudText.h"
#include "app/cloud/LoginFlowService.h"
#include "app/core/DBManager.h"
#include "app/core/Data_OTP.h"
#include "app/core/ExtensionMethods.h"
#include "app/core/GameManager.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace {

std::string otpPayload(const std::string& email, const std::string& otp) {
    return DBManager::Encrypt(Data_OTP{email, otp, GameManager::languageCode}.ToJson());
}

}  // namespace

std::string EmailLoginRequests::Trim(const std::string& s) { return CloudText::Trim(s); }

bool EmailLoginRequests::IsAcceptedAddress(const std::string& typed) {
    return ExtensionMethods::IsEmailFormat(Trim(typed));
}

// " 123456 " passes and "12345" does not. The size is in bytes and the digits are ASCII, so digits
// of other scripts are refused.
bool EmailLoginRequests::IsAcceptedCode(const std::string& typed) {
    const std::string code = Trim(typed);
    return code.size() == kCodeLength &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void EmailLoginRequests::RequestCode(engine::Component* host, const std::string& typedAddress,
                                     std::function<void(bool)> done) {
    // The same trimmed text is checked, cached and sent, so later steps use exactly the address
    // that the code was mailed to.
    const std::string email = Trim(typedAddress);
    if (!ExtensionMethods::IsEmailFormat(email)) {
        if (done) done(false);
        return;
    }
    // Stored before the request goes out, so Resend() has an address even when this first request
    // fails.
    cacheEmail() = email;
    // An existing record is kept and changed in place. Clearing the user id keeps the id of an
    // earlier login from staying beside the new login type.
    if (!GameManager::User_Data_Login) GameManager::User_Data_Login = Data_Login{};
    GameManager::User_Data_Login->login_type = LoginFlowService::kLoginTypeEmail;
    GameManager::User_Data_Login->user_id.clear();
    HubService::get().busy(HubService::Busy::Show);
    CloudRequestHost::runOn(host, CloudRequest::UploadData(CloudRequestType::SendOtp, otpPayload(email, ""),
                                       [done](std::optional<std::string> body) {
                                           // Two failures are told apart here: no readable reply
                                           // at all, and a reply that is not ok. Only the second
                                           // is logged at this point, but both show the error
                                           // panel and give `done(false)`.
                                           const auto reply = CloudReply::Read(body, kTag);
                                           const bool ok = reply && reply->ok();
                                           if (reply && !ok) engine::Log::tagged(engine::LogLevel::Error, kTag, "error");
                                           // The overlay gets its final state before `done` runs,
                                           // so whatever `done` opens or changes comes after it.
                                           if (ok)
                                               HubService::get().busy(HubService::Busy::Close);
                                           else
                                               HubService::get().busy(HubService::Busy::Error);
                                           if (done) done(ok);
                                       }));
}

// Leaves the login record and the cached address as RequestCode() set them, so it can be repeated.
// A failure reaches the caller through `done` alone.
void EmailLoginRequests::Resend(engine::Component* host, std::function<void(bool)> done) {
    CloudRequestHost::runOn(host, CloudRequest::UploadData(CloudRequestType::SendOtp, otpPayload(cacheEmail(), ""),
                                       [done](std::optional<std::string> body) {
                                           const auto reply = CloudReply::Read(body, kTag);
                                           const bool ok = reply && reply->ok();
                                           if (reply && !ok) engine::Log::tagged(engine::LogLevel::Error, kTag, "error");
                                           if (done) done(ok);
                                       }));
}

void EmailLoginRequests::Verify(engine::Component* host, const std::string& typedCode, LoginDialog* dialog,
                                std::function<void(bool)> done) {
    const std::string code = Trim(typedCode);
    // A malformed code returns before the overlay is shown, so there is nothing to close on this
    // path.
    if (!IsAcceptedCode(code)) {
        if (done) done(false);
        return;
    }
    HubService::get().busy(HubService::Busy::Show);
    // `dialog` is captured as a plain pointer, so the request must not outlive it. Passing the
    // dialog itself as `host` ties the two together.
    CloudRequestHost::runOn(host, CloudRequest::UploadData(
                  CloudRequestType::SendOtp, otpPayload(cacheEmail(), code), [dialog, done](std::optional<std::string> body) {
                      const auto reply = CloudReply::Read(body, kTag);
                      std::string token;
                      if (reply && reply->ok()) {
                          // The reply's userdata is JSON text of its own and needs a second parse.
                          // Malformed text, a missing session_token and one that is not a string
                          // all leave `token` empty.
                          const auto j = nlohmann::json::parse(reply->userdata, nullptr, false);
                          if (j.is_object() && j.contains("session_token") && j["session_token"].is_string())
                              token = j["session_token"].get<std::string>();
                          if (token.empty())
                              engine::Log::tagged(engine::LogLevel::Error, kTag, "The code check answered no session.");
                      } else if (reply) {
                          engine::Log::tagged(engine::LogLevel::Error, kTag, "error");
                      }
                      // An empty token stands for every failure: no reply, a refused code, or an
                      // ok reply without a session. The login record is still untouched here.
                      if (token.empty()) {
                          HubService::get().busy(HubService::Busy::Close);
                          if (done) done(false);
                          return;
                      }
                      if (!GameManager::User_Data_Login) GameManager::User_Data_Login = Data_Login{};
                      auto& l = *GameManager::User_Data_Login;
                      l.email = cacheEmail();
                      l.session_token = token;
                      // `done` runs before the login flow goes on, so it must leave `dialog` alive
                      // for the next call. The overlay stays up across both.
                      if (done) done(true);
                      LoginFlowService::ProcessLogin(dialog);
                  }));
}
