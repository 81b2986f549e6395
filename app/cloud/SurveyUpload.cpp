/*
 * Sends the learner's survey answers to the sheet, first under the install's support id and again
 * with the e-mail once logged in, then tags that address for the mailing list. CheckSendDataSurvey
 * gathers the current conditions, NextStep picks the step, and the send's callback sets and saves
 * the flags that stop a repeat. The `sending` flag, held by the engine's run, keeps survey posts
 * from overlapping. Tag requests meet in postTags.
 */
#include "app/cloud/SurveyUpload.h"

#include <nlohmann/json.hpp>

#include "app/cloud/CloudReply.h"
#include "app/cloud/CloudRequest.h"
#include "app/cloud/CloudRequestHost.h"
#include "app/cloud/SheetReports.h"
#include "app/core/DBManager.h"
#include "app/core/GameManager.h"
#include "app/core/SupportId.h"
#include "app/core/StoreService.h"
#include "app/onboarding/OnboardingService.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/web/NetworkStatus.h"

namespace {

using Log = engine::Log;
using engine::LogLevel;

bool loggedIn() { return GameManager::User_Data_Login && GameManager::User_Data_Login->is_login(); }
// Empty when logged out, even if the login object still holds an address.
std::string loginEmail() { return loggedIn() ? GameManager::User_Data_Login->email : std::string(); }

void saveFlag(const char* key) { StoreService::get().saveUserValue(key, "1"); }

// The cloud's tag operations: {"email", "tag_ids"}; a removal carries the
// address's session, without which the cloud removes nothing.
void postTags(CloudRequestType type, const char* operation, const std::string& email, const std::vector<int>& ids,
              std::function<void(bool)> done) {
    nlohmann::ordered_json j;
    j["email"] = email;
    j["tag_ids"] = ids;
    // The session is attached only if the address is the login's own and a token exists; for
    // another address the request goes out without one. Adding tags never carries it.
    if (type != CloudRequestType::AddTag && GameManager::User_Data_Login &&
        GameManager::User_Data_Login->email == email && !GameManager::User_Data_Login->session_token.empty())
        j["session_token"] = GameManager::User_Data_Login->session_token;
    // Copied into a string because the callback runs later and must not depend on the caller's
    // pointer.
    const std::string name = operation;
    CloudRequestHost::run(CloudRequest::UploadData(
        type, DBManager::Encrypt(j.dump()), [done = std::move(done), name](std::optional<std::string> body) {
            // A missing body is caught before the reply is read, so the log can name the operation
            // that got no answer.
            if (!body) {
                Log::tagged(LogLevel::Error, SurveyUpload::kTag, name + ": data empty");
                if (done) done(false);
                return;
            }
            const auto reply = CloudReply::Read(body, SurveyUpload::kTag);
            if (done) done(reply && reply->ok());
        }));
}

}  // namespace

SurveyUpload::RunState* SurveyUpload::state() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? &e->service<RunState>() : nullptr;
}

bool SurveyUpload::Sending() {
    const RunState* s = state();
    return s && s->sending;
}

// Decides from its argument alone, without touching global state. Logged in with sentForInstall
// true and sentWithEmail false, it gives SendWithEmail; logged out with either flag true, it gives
// Nothing.
SurveyUpload::Step SurveyUpload::NextStep(const Conditions& c) {
    if (!c.answered || !c.online || c.halfWindowOpen) return Step::Nothing;
    if (!c.loggedIn) return c.sentForInstall || c.sentWithEmail ? Step::Nothing : Step::SendForInstall;
    return c.sentWithEmail ? Step::Nothing : Step::SendWithEmail;
}

void SurveyUpload::CheckSendDataSurvey() {
    Conditions c;
    c.answered = GameManager::hasFinishUserDataSurvey;
    c.online = engine::NetworkStatus::reachability() != engine::Reachability::NotReachable;
    c.halfWindowOpen = HubService::get().hasHalfWindowOpen();
    c.loggedIn = loggedIn();
    c.sentForInstall = GameManager::hasSentUserDataSurvey_uuid;
    c.sentWithEmail = GameManager::hasSentUserDataSurvey_email;
    switch (NextStep(c)) {
        case Step::Nothing: return;
        case Step::SendForInstall:
            SendUserDataSurvey([](bool ok) {
                // The flags stay unset after a failure, so the next check tries again.
                if (!ok) return;
                GameManager::hasSentUserDataSurvey_uuid = true;
                saveFlag("hasSentUserDataSurvey_uuid");
            });
            return;
        case Step::SendWithEmail:
            SendUserDataSurvey([](bool ok) {
                if (!ok) return;
                // A send with the e-mail settles both flags, so a later logout does not cause
                // another send for the install.
                GameManager::hasSentUserDataSurvey_email = GameManager::hasSentUserDataSurvey_uuid = true;
                saveFlag("hasSentUserDataSurvey_email");
                saveFlag("hasSentUserDataSurvey_uuid");
                // Tags follow only an accepted survey. Their result is ignored, and since the
                // flags are already set, a failed tag request is not repeated by later checks.
                SendSurveyTags([](bool) {});
            });
            return;
    }
}

std::string SurveyUpload::AnswerText(int code) {
    const auto& onboarding = OnboardingService::get();
    // A code that is no survey answer, such as a question left open, becomes "none" instead of
    // being looked up.
    return onboarding.isSurveyAnswer(code) ? onboarding.surveyAnswerText(code) : std::string("none");
}

std::string SurveyUpload::SurveyRecord() {
    nlohmann::ordered_json j;
    j["TP"] = "40";
    j["uuid"] = SupportId::Current();
    // Empty when logged out, which leaves the support id as the record's only identification. The
    // counts below are sent as text, not as numbers.
    j["email"] = loginEmail();
    j["survey_0"] = AnswerText(GameManager::dataSurvey_0);
    j["survey_1"] = AnswerText(GameManager::dataSurvey_1);
    j["plots"] = std::to_string(SheetReports::PlotRowCount());
    j["version"] = SheetReports::VersionText();
    j["logindays"] = std::to_string(GameManager::GetTotalLoginDays());
    j["platform"] = "android";
    return j.dump();
}

void SurveyUpload::SendUserDataSurvey(std::function<void(bool)> done) {
    RunState* s = state();
    // Returns without calling `done`, so a caller must not count on an answer when there is no
    // engine or a survey is already on its way.
    if (!s || s->sending) return;
    s->sending = true;
    std::string record = SurveyRecord();
    // The cloud writes a record under an e-mail only for that e-mail's session.
    if (loggedIn() && !GameManager::User_Data_Login->session_token.empty()) {
        // The session is added to a parsed copy here, so the text that SurveyRecord() returns
        // never contains it.
        auto j = nlohmann::ordered_json::parse(record);
        j["session_token"] = GameManager::User_Data_Login->session_token;
        record = j.dump();
    }
    CloudRequestHost::run(CloudRequest::GetSheetData(DBManager::Encrypt(record), [done = std::move(done)](
                                                                                   std::optional<std::string> body) {
        // Looks the state up again instead of capturing the outer pointer, as the engine may have
        // gone by the time the reply comes. It is cleared before `done` runs, so `done` may start
        // another send.
        if (RunState* s = state()) s->sending = false;
        const auto reply = CloudReply::Read(body, kTag);
        bool ok = false;
        if (reply) {
            // Reads the status directly because 2 and 3, an existing record overwritten, are
            // successes here as well as 1. No readable reply leaves `ok` false.
            switch (reply->status) {
                case 3: Log::tagged(LogLevel::Info, kTag, "override email survey data"); ok = true; break;
                case 2: Log::tagged(LogLevel::Info, kTag, "override uuid survey data"); ok = true; break;
                case 1: Log::tagged(LogLevel::Info, kTag, "create new survey data"); ok = true; break;
                default: Log::tagged(LogLevel::Error, kTag, "error"); break;
            }
        }
        if (done) done(ok);
    }));
}

void SurveyUpload::SendSurveyTags(std::function<void(bool)> done) {
    const auto& onboarding = OnboardingService::get();
    const int role = GameManager::dataSurvey_0;
    // The first answer is required; without it there are no tags to choose.
    if (!loggedIn() || !onboarding.isSurveyAnswer(role)) {
        if (done) done(false);
        return;
    }
    // The second answer is optional: a missing one becomes kStageNone and the tags are still
    // looked up.
    const int stage = onboarding.isSurveyAnswer(GameManager::dataSurvey_1) ? GameManager::dataSurvey_1 : kStageNone;
    const auto ids = onboarding.surveyTagIds(role, stage);
    if (ids.empty()) {
        if (done) done(false);
        return;
    }
    UpdateTagForEmail(loginEmail(), ids, true, std::move(done));
}

void SurveyUpload::UpdateTagForEmail(const std::string& email, const std::vector<int>& tagIds, bool add,
                                     std::function<void(bool)> done) {
    // The mailing list is not used for Japanese and Korean learners.
    if (GameManager::languageCode == "ja" || GameManager::languageCode == "ko") {
        if (done) done(false);
        return;
    }
    // The language test above comes first, so Japanese and Korean learners get false without an
    // error in the log, even with an empty address.
    if (email.empty()) {
        Log::tagged(LogLevel::Error, kTag, "UpdateTagForEmail: email is empty");
        if (done) done(false);
        return;
    }
    if (tagIds.empty()) {
        if (done) done(false);
        return;
    }
    postTags(add ? CloudRequestType::AddTag : CloudRequestType::RemoveTag, "UpdateTagForEmail", email, tagIds,
             std::move(done));
}

void SurveyUpload::BulkRemoveTagsByEmail(const std::string& email, const std::vector<int>& tagIds,
                                         std::function<void(bool)> done) {
    // Unlike UpdateTagForEmail, this has no language test, so removal is also posted for Japanese
    // and Korean learners.
    if (email.empty()) {
        Log::tagged(LogLevel::Error, kTag, "BulkRemoveTagsByEmail: email is empty");
        if (done) done(false);
        return;
    }
    if (tagIds.empty()) {
        if (done) done(false);
        return;
    }
    // As this type is not AddTag, postTags adds the session when the address is the login's own.
    postTags(CloudRequestType::BulkRemoveTags, "BulkRemoveTagsByEmail", email, tagIds, std::move(done));
}
