/*
 * Forwards the app's cloud calls to the classes that carry them out, adapting arguments and
 * results on the way. Reports are turned into payloads by DBManager and posted to the spreadsheet
 * web app on the shared request host, so they do not depend on the screen that sent them. Where
 * the caller wants an answer, the reply is read and reduced to one bool. Store recovery also joins
 * a dialog, a repeated login and the release of held uploads.
 */
#include "app/cloud/CloudFacade.h"

#include "app/cloud/AccountDeletion.h"
#include "app/cloud/AnalyticsManager.h"
#include "app/cloud/DevIdentitySignIn.h"
#include "app/cloud/LoginFlowService.h"
#include "app/cloud/RealTimeUpload.h"
#include "app/cloud/ServiceAPI.h"
#include "app/cloud/SheetReports.h"
#include "app/cloud/SurveyUpload.h"
#include "app/cloud/CloudRequest.h"
#include "app/cloud/CloudRequestHost.h"
#include "app/cloud/CloudReply.h"
#include "engine/core/Log.h"
#include "app/core/DBManager.h"
#include "app/core/GameManager.h"
#include "app/native/NativeDialogs.h"
#include "app/ui/HubService.h"
#include "engine/locale/Localization.h"

void CloudFacade::uploadPending() { RealTimeUpload::RealTimeBackup(); }

void CloudFacade::sendDataSurvey() { SurveyUpload::CheckSendDataSurvey(); }

void CloudFacade::sendWordErrorReport(const WordErrorReport& r) {
    // Enciphered as every cloud payload; the reply is not waited for, and
    // neither the payload nor the description is ever logged.
    const std::string payload = DBManager::GetErrorReport(std::to_string(r.wordId), SheetReports::VersionText(), r.orchard,
                                                          r.plot, r.word, r.choice, r.category, r.description);
    // The empty callback is skipped by the request, which still logs a failed post itself.
    CloudRequestHost::run(CloudRequest::GetSheetData(payload, {}));
}

void CloudFacade::sendQuestionReport(const QuestionReport& r, std::function<void(bool ok)> done) {
    // The payload is built before the request starts and the callback captures only done, so the
    // report need not outlive this call.
    const std::string payload =
        DBManager::GetChallengeReport(SheetReports::VersionText(), r.orchard, r.word, r.question, r.options, r.selected);
    CloudRequestHost::run(CloudRequest::GetSheetData(payload, [done = std::move(done)](std::optional<std::string> body) {
        const auto reply = CloudReply::Read(body, SheetReports::kTag);
        // False for a missing or unreadable reply as well as for a status other than 1.
        const bool ok = reply && reply->ok();
        if (!ok) engine::Log::tagged(engine::LogLevel::Warning, SheetReports::kTag, "question report not stored");
        if (done) done(ok);
    }));
}

void CloudFacade::sendContactReport(const ContactReport& r, std::function<void(bool ok)> done) {
    const std::string payload = DBManager::GetContactUs(r.email, "", r.content, r.info, r.numbers);
    CloudRequestHost::run(CloudRequest::GetSheetData(payload, [done = std::move(done)](std::optional<std::string> body) {
        // Read() also logs a missing body; the "error" line below is kept for a reply that did
        // arrive but was unreadable or not status 1.
        if (!body) engine::Log::tagged(engine::LogLevel::Error, SheetReports::kTag, "data empty");
        const auto reply = CloudReply::Read(body, SheetReports::kTag);
        const bool ok = reply && reply->ok();
        if (body && !ok) engine::Log::tagged(engine::LogLevel::Error, SheetReports::kTag, "error");
        if (done) done(ok);
    }));
}

void CloudFacade::logEventCounter(const std::string& name,
                                  const std::vector<std::pair<std::string, std::string>>& parameters) {
    AnalyticsManager::Parameters typed;
    // Each value goes in as a string, so a count passed as "3" reaches the record as text, not as
    // a number.
    for (const auto& [key, value] : parameters) typed.emplace_back(key, value);
    AnalyticsManager::LogEventCounter(name, typed);
}

void CloudFacade::logCustomEvent(const std::string& name) { AnalyticsManager::LogCustomEvent(name); }

std::string CloudFacade::loginEmail() const {
    const auto& l = GameManager::User_Data_Login;
    // The login test matters because a logout keeps the e-mail in the record; without it, a
    // logged-out learner's address would be returned.
    return l && l->is_login() ? l->email : std::string();
}

void CloudFacade::beginEmailLogin(LoginDone done) { LoginFlowService::BeginEmailLogin(std::move(done), true); }

void CloudFacade::beginSocialLogin(int sdkLoginType, LoginDone done) {
    LoginFlowService::BeginSocialLogin(sdkLoginType, std::move(done), true);
}

bool CloudFacade::socialLoginAvailable() const { return DevIdentitySignIn::Available(); }

void CloudFacade::deleteAccount(std::function<void(bool answered)> done) {
    // With no host given, the request runs on the shared one and can outlast the dialog that
    // asked, so done must cope with that dialog being gone.
    AccountDeletion::DeleteAccount(nullptr, [done = std::move(done)](AccountDeletion::Outcome outcome) {
        // A refusal is an answer too: the account panel already says the
        // account could not be deleted, so the dialog must not show an error.
        if (done) done(outcome != AccountDeletion::Outcome::Failed);
    });
}

void CloudFacade::offerStoreRecovery(bool loggedIn, bool salvaged, int kept) {
    using engine::Localization;
    // The kept count is shown only when rows were salvaged; otherwise it is ignored.
    const std::string what = salvaged ? Localization::format("Startup/StoreSalvaged", std::to_string(kept))
                                      : Localization::get("Startup/StoreMissing");
    // Without a login there is no account copy to offer, so the learner only gets a notice with
    // one button.
    if (!loggedIn) {
        NativeDialogs::showAlert(Localization::get("Startup/StoreRecoveryTitle"), what,
                                 Localization::get("Startup/StoreRecoveryOk"), [] {});
        return;
    }
    NativeDialogs::showConfirm(
        Localization::get("Startup/StoreRecoveryTitle"), what + "\n" + Localization::get("Startup/StoreRestoreOffer"),
        Localization::get("Startup/StoreRestore"), Localization::get("Startup/StoreKeepDevice"),
        [] {
            // The login sent again answers the account's copy, which replaces
            // this device's rows; the account keeps its copy.
            LoginFlowService::pendingLoginCompleted() = [](LoginCompletionResult result) {
                // The argument is true when this device's rows stay: for AccountCreated here and
                // for the keep-device choice below. It is false for ExistingAccountRestored, when
                // the account's copy has replaced them. The hold is released before the reload,
                // which only a restore needs.
                GameManager::ReleaseUploadHold(result != LoginCompletionResult::ExistingAccountRestored);
                if (result == LoginCompletionResult::ExistingAccountRestored) HubService::get().reloadAfterRestore();
            };
            // Sent after the completion handler is in place, so that the handler is there however
            // soon the login completes.
            LoginFlowService::SendTotalLoginData(false, nullptr);
        },
        [] { GameManager::ReleaseUploadHold(true); });
}

void CloudFacade::setCrashReportUser(const std::string& installId) { ServiceAPI::SetCrashReportUserId(installId); }
