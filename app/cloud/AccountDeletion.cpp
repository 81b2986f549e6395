/*
 * Sends the account-deletion request for the logged-in learner and turns the cloud's reply into
 * one of three outcomes. The request runs as a routine on the given host, or on the shared request
 * host when that is null. Its callback logs the device out, then tells the account panel, closes
 * the busy overlay and last calls the caller back.
 */
#include "app/cloud/AccountDeletion.h"

#include "app/ui/HubService.h"
#include "app/cloud/CloudHooks.h"
#include "app/cloud/CloudReply.h"
#include "app/cloud/CloudRequest.h"
#include "app/cloud/CloudRequestHost.h"
#include "app/cloud/SheetReports.h"
#include "app/core/DBManager.h"
#include "app/core/Data_RealTime.h"
#include "app/core/GameManager.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

void AccountDeletion::DeleteAccount(engine::Component* host, std::function<void(Outcome)> done) {
    auto& login = GameManager::User_Data_Login;
    if (!login || !login->is_login()) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "Not logged in; nothing to delete.");
        if (done) done(Outcome::Failed);
        return;
    }
    HubService::get().busy(HubService::Busy::Show);
    // Its own record: the pending real-time payload must stay as it is.
    Data_RealTime request;
    request.SetData(9, login->email, login->secret_guid, "");
    request.session_token = login->session_token;
    // Copied, because the shared login record may change while the request is under way.
    const std::string account = login->email;
    auto routine = CloudRequest::UploadData(
        CloudRequestType::RealTime, DBManager::Encrypt(request.ToJson()), [done, account](std::optional<std::string> body) {
            const auto reply = CloudReply::Read(body, kTag);
            if (!reply || !reply->ok()) {
                if (reply) engine::Log::tagged(engine::LogLevel::Error, kTag, "error");
                HubService::get().busy(HubService::Busy::Error);
                if (done) done(Outcome::Failed);
                return;
            }
            auto& l = GameManager::User_Data_Login;
            // Status 1 only means the request was answered; the text "1" in userdata means
            // deleted, and other text counts as refused.
            const bool deleted = reply->userdata == "1";
            // If someone else has logged in meanwhile, that login is left alone, but the panel and
            // the caller still hear the outcome.
            if (l && l->email == account) {
                // The removal report reads the e-mail, which the logout keeps.
                l->LogoutFinish(deleted ? 0 : -1);
                if (deleted) SheetReports::DeleteFromLoginList(nullptr);
            }
            CloudHooks::get().accountDeletionFinished(deleted);
            HubService::get().busy(HubService::Busy::Close);
            if (done) done(deleted ? Outcome::Deleted : Outcome::Refused);
        });
    CloudRequestHost::runOn(host, std::move(routine));
}
