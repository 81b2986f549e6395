/*
 * Carries a login from the chosen method to a stored session, restoring the account's data where
 * there is a copy. The Begin methods store the completion callback and the skip flag;
 * ProcessLogin() then asks whether the account exists. A new account goes straight on to
 * SendTotalLoginData(), an existing one waits for the dialog's confirmation first. The account
 * lives in GameManager's login record, which the steps share, and replies reach a dialog only if
 * it is still the live one. Finishing, declining or closing the dialog clears the pending callback
 * and flag.
 */
#include "app/cloud/LoginFlowService.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/cloud/Half_Login_Email.h"
#include "app/orchard/OrchardService.h"
#include "app/ui/HubService.h"
#include "app/cloud/CloudHooks.h"
#include "app/cloud/CloudReply.h"
#include "app/cloud/CloudRequest.h"
#include "app/cloud/CloudRequestHost.h"
#include "app/cloud/CloudText.h"
#include "app/cloud/LoginDialog.h"
#include "app/cloud/SheetReports.h"
#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "app/core/Data_Backup.h"
#include "app/core/ExtensionMethods.h"
#include "app/core/GameManager.h"
#include "app/core/SupportId.h"
#include "engine/core/Log.h"
#include "engine/native/Platform.h"
#include "engine/native/SocialLogin.h"

namespace {

// Not owned. It is compared with the dialog a request was made for, and DialogGone() clears it
// before the pointer goes stale.
LoginDialog* liveDialog = nullptr;

// Creates an empty record on first use, so callers can write to it without a check.
Data_Login& record() {
    if (!GameManager::User_Data_Login) GameManager::User_Data_Login = Data_Login{};
    return *GameManager::User_Data_Login;
}

// The dialog a reply may still reach: the one the request was made for, if
// it is still there.
LoginDialog* stillThere(LoginDialog* dialog) { return dialog && dialog == liveDialog ? dialog : nullptr; }

// Shows the error overlay in both cases, but logs only when a reply was read and not when none
// came.
void fail(const std::optional<CloudReply>& reply) {
    if (reply) engine::Log::tagged(engine::LogLevel::Error, LoginFlowService::kTag, "error");
    HubService::get().busy(HubService::Busy::Error);
}

}  // namespace

bool LoginFlowService::IsChineseInterface() {
    return GameManager::languageCode == "zh" || GameManager::languageCode == "zh-TW";
}

// Both values must be in place before the dialog opens, since its pages read the flag. A callback
// still pending from an earlier login is replaced without being called.
void LoginFlowService::BeginEmailLogin(Completion onLoginCompleted, bool skipOverwriteConfirmation) {
    pendingLoginCompleted() = std::move(onLoginCompleted);
    SkipOverwriteConfirmation() = skipOverwriteConfirmation;
    Half_Login_Email::Open(0);
}

void LoginFlowService::BeginSocialLogin(int sdkLoginType, Completion onLoginCompleted, bool skipOverwriteConfirmation) {
    pendingLoginCompleted() = std::move(onLoginCompleted);
    SkipOverwriteConfirmation() = skipOverwriteConfirmation;
    HubService::get().busy(HubService::Busy::Show);
    CloudHooks::get().socialLogin(sdkLoginType, [sdkLoginType](std::optional<CloudHooks::SocialAccount> account) {
        // No account means the sign-in gave nothing to go on with, so the pending state is dropped
        // and the overlay closed without an error.
        if (!account) {
            CancelPendingLogin();
            HubService::get().busy(HubService::Busy::Close);
            return;
        }
        auto& l = record();
        l.email = account->email;
        l.login_type = sdkLoginType == 0 ? kLoginTypeGoogle : kLoginTypeApple;
        l.user_id = account->userId;
        l.session_token = account->idToken;
        // There is no dialog yet on this path. If the account exists, the reply opens one on page
        // 1, the first confirmation.
        ProcessLogin(nullptr);
    });
}

void LoginFlowService::ProcessLogin(LoginDialog* dialog) {
    liveDialog = dialog;
    auto& l = record();
    l.secret_guid = DBManager::GetGUID();
    // The login list hears of the address only once the login succeeded
    // (SendTotalLoginData), so an address never verified is never listed.
    l.flag = IsChineseInterface() ? 1 : 0;
    HubService::get().busy(HubService::Busy::Show);
    CloudRequestHost::run(CloudRequest::UploadData(
        CloudRequestType::CheckLogin, DBManager::Encrypt(l.ToJson()), [dialog](std::optional<std::string> body) {
            const auto reply = CloudReply::Read(body, kTag);
            if (!reply || !reply->ok()) return fail(reply);
            // Parsing without exceptions gives a discarded value for bad text; that is not an
            // object, so the check below catches it.
            const auto j = nlohmann::json::parse(reply->userdata, nullptr, false);
            if (!j.is_object() || !j.contains("email") || !j["email"].is_string()) {
                engine::Log::tagged(engine::LogLevel::Error, kTag, "The account check answered no address.");
                return HubService::get().busy(HubService::Busy::Error);
            }
            const std::string email = CloudText::Trim(j["email"].get<std::string>());
            // A missing or non-integer field counts as 0, which is handled as a new account; only
            // exactly 1 asks for confirmation.
            const int exists = j.contains("exists") && j["exists"].is_number_integer() ? j["exists"].get<int>() : 0;
            if (!ExtensionMethods::IsEmailFormat(email)) {
                HubService::get().busy(HubService::Busy::Close);
                return;
            }
            // From here on the record holds the address from the reply, trimmed, instead of the
            // one typed or given by the sign-in.
            record().email = email;
            LoginDialog* d = stillThere(dialog);
            if (exists == 1) {
                HubService::get().busy(HubService::Busy::Close);
                if (d)
                    d->Show_SureToDownload();
                else
                    Half_Login_Email::Open(1);
            } else {
                SendTotalLoginData(true, d);
            }
        }));
}

void LoginFlowService::SendTotalLoginData(bool isNewUser, LoginDialog* dialog) {
    liveDialog = dialog;
    // Noted when sending, because the callback may be cancelled before the reply comes. It decides
    // below between telling the caller and showing the reload page.
    const bool hadCallback = static_cast<bool>(pendingLoginCompleted());
    // A copy of the record, so the whole backup goes out with the request without staying in the
    // shared login record.
    Data_Login sent = record();
    sent.backup_data = DBManager::GetBackupData(false);
    HubService::get().busy(HubService::Busy::Show);
    CloudRequestHost::run(CloudRequest::UploadData(
        CloudRequestType::SetLogin, DBManager::Encrypt(sent.ToJson()),
        [isNewUser, dialog, hadCallback, account = sent.email](std::optional<std::string> body) {
            const auto reply = CloudReply::Read(body, kTag);
            if (!reply || !reply->ok()) return fail(reply);
            auto& l = record();
            if (l.email != account) return;  // another login took over meanwhile
            // The account's copy is read and checked before anything changes.
            std::optional<Data_Backup> copy;
            // A copy is looked for only when the account existed and the reply carries data. It
            // must both parse and validate; if either fails, the local data and the login stay as
            // they were.
            if (!isNewUser && !reply->userdata.empty()) {
                std::string error;
                copy = Data_Backup::FromJson(reply->userdata, error);
                if (copy && !copy->Validate(error)) copy.reset();
                if (!copy) {
                    engine::Log::tagged(engine::LogLevel::Error, kTag, "The account's copy is unusable: " + error);
                    return HubService::get().busy(HubService::Busy::Error);
                }
            }
            if (copy) {
                // The orchard's timers are stopped first, so they don't work on rows that are
                // being replaced.
                OrchardService::get().killTimers();
                std::string error;
                if (!DBManager::RestoreData(*copy, error)) {
                    engine::Log::tagged(engine::LogLevel::Error, kTag, "Restoring the account's copy failed: " + error);
                    // The act rolled back: the orchard comes back from the rows it had, with its timers.
                    OrchardService::get().reload(Data_Plot::orchard_id);
                    return HubService::get().busy(HubService::Busy::Error);
                }
            }
            // An empty token in the reply leaves the one already held in place.
            if (!reply->session_token.empty()) l.session_token = reply->session_token;
            l.LoginFinish();
            if (!IsChineseInterface()) SendUserLoginList(nullptr);
            CloudHooks::get().refreshSettingsLogin();
            HubService::get().busy(HubService::Busy::Close);
            LoginDialog* d = stillThere(dialog);
            if (!copy) {
                if (d) d->Close();
                NotifyLoginCompleted(LoginCompletionResult::AccountCreated);
                return;
            }
            if (d) {
                // With a callback the caller decides what happens next, so the dialog just closes.
                // It is notified first, because the dialog's onDisable() drops a pending callback.
                // Without one, the reload page is shown.
                if (hadCallback) {
                    NotifyLoginCompleted(LoginCompletionResult::ExistingAccountRestored);
                    d->Close();
                } else {
                    d->Show_Reload();
                }
            }
            // Serves the case where the dialog has gone. After the branch above the callback has
            // already been moved out, so it is not called twice.
            NotifyLoginCompleted(LoginCompletionResult::ExistingAccountRestored);
        }));
}

// Sends one row about the current login. The counts go out as text, and the login days are the
// entries equal to '1': a record of 1, 0, 1, 1 gives "3".
void LoginFlowService::SendUserLoginList(std::function<void(bool)> done) {
    nlohmann::ordered_json j;
    j["TP"] = "50";
    j["uuid"] = SupportId::Current();
    j["email"] = record().email;
    j["language"] = GameManager::languageCode;
    j["plots"] = std::to_string(SheetReports::PlotRowCount());
    j["logindays"] = std::to_string(std::count(GameManager::loginDays.begin(), GameManager::loginDays.end(), '1'));
    j["platform"] = "android";
    j["version"] = SheetReports::VersionText();
    // Before a login there is no session: the row is added. With one, the
    // address's earlier row is replaced.
    if (!record().session_token.empty()) j["session_token"] = record().session_token;
    SheetReports::Send(j.dump(), std::move(done));
}

void LoginFlowService::CancelPendingLogin() {
    pendingLoginCompleted() = nullptr;
    SkipOverwriteConfirmation() = false;
}

// Does nothing until the record counts as logged in, and then leaves the callback pending. The
// callback is moved out and the state cleared before it runs, so it can begin another login
// without having that one wiped afterwards.
void LoginFlowService::NotifyLoginCompleted(LoginCompletionResult result) {
    if (!GameManager::User_Data_Login || !GameManager::User_Data_Login->is_login()) return;
    auto callback = std::move(pendingLoginCompleted());
    CancelPendingLogin();
    if (callback) callback(result);
}

// For a login that was not by e-mail, the platform's sign-in is ended as well. The local data is
// not touched.
void LoginFlowService::DeclineOverwrite(LoginDialog* dialog) {
    CancelPendingLogin();
    if (record().login_type != kLoginTypeEmail) engine::Platform::socialLogin().signOut();
    if (dialog) dialog->Close();
}

void LoginFlowService::DialogGone(LoginDialog* dialog) {
    // Compared first, so an older dialog that is destroyed late does not clear a newer one.
    if (liveDialog == dialog) liveDialog = nullptr;
}
