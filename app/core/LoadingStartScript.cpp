/*
 * Shows the loading view and replaces it with a failure text when the start takes too long. Each
 * update runs the watchdog, which fires at most once, records the failure and, if the user
 * database holds data, uploads it. The branches lead to ShowLoadingFailure, directly or through
 * the upload's reply, with a code the learner can pass to support. While enabled, the component
 * also takes over the global hyperlink handler, which it gives back when disabled or destroyed.
 */
#include "app/core/LoadingStartScript.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "app/core/CloudTransport.h"
#include "app/core/DBManager.h"
#include "app/core/DataBaseStartup.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/SupportMail.h"
#include "app/cloud/CloudService.h"
#include "app/orchard/OrchardService.h"
#include "app/settings/SettingsService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiFactory.h"

namespace {
// The casts to unsigned char matter: isspace and tolower are undefined for negative values, which
// the bytes of non-ASCII text can be.
std::string trimmedLower(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    std::string out = s.substr(b, e - b);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Scaled game time, unlike the unscaled clock of the diagnostics. The watchdog and the upload
// deadline both use it; 0 without an engine.
double gameTime() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? e->time().time : 0.0;
}
}  // namespace

LoadingStartScript* LoadingStartScript::build(engine::Node* parent) {
    using namespace engine::ui;
    engine::Node* root = UiFactory::stretched(parent, "LoadingStart");
    Image* cover = UiFactory::image(root, "Cover", engine::Color(0.98f, 0.96f, 0.90f, 1));
    RectTransform::of(cover->node())->stretch(0, 0, 0, 0);
    auto* self = root->addComponent<LoadingStartScript>();

    self->Loading_GO = UiFactory::stretched(root, "Loading_GO");
    Label* loading = UiFactory::label(self->Loading_GO, "Text", engine::Localization::get("Startup/Loading"), 48,
                                      engine::Color(0.25f, 0.35f, 0.25f, 1));
    RectTransform::of(loading->node())->stretch(80, 0, 80, 0);

    // The failure text and its support link stay out of notches and corners.
    engine::Node* safe = UiFactory::stretched(root, "SafeArea");
    safe->addComponent<SafeArea>();
    self->Loading_Fail = UiFactory::stretched(safe, "Loading_Fail", 80, 0, 80, 0);
    self->Text_Message = UiFactory::label(self->Loading_Fail, "Text_Message", "", 40,
                                          engine::Color(0.2f, 0.2f, 0.2f, 1));
    self->Text_Message->raycastTarget = true;  // the support link takes taps
    RectTransform::of(self->Text_Message->node())->stretch(0, 0, 0, 0);
    self->Text_Message->node()->addComponent<RichTextHyperlinks>();
    // Hidden until SwitchToFailureView swaps the two views.
    self->Loading_Fail->setActive(false);
    return self;
}

bool LoadingStartScript::ShowsFailure() const { return Loading_Fail && Loading_Fail->activeSelf(); }

// --- engine callbacks ---

void LoadingStartScript::onEnable() {
    // Saved before the global is overwritten: OnHyperlinkClick passes foreign links on to it, and
    // RestoreHyperlinkHandler puts it back.
    previousHyperlinkHandler = RichTextHyperlinks::OnUrlClick;
    // The handler captures `this`, so it must not stay installed after the component is gone. The
    // copy kept here lets the restore recognize it.
    ownHandler_ = RichTextHyperlinks::MakeHandler([this](const std::string& id) { OnHyperlinkClick(id); });
    RichTextHyperlinks::OnUrlClick = ownHandler_;
    ownsHyperlinkHandler = true;
}

// Disabling and destroying both restore; the ownership flag turns the second call into a no-op.
void LoadingStartScript::onDisable() { RestoreHyperlinkHandler(); }
void LoadingStartScript::onDestroy() { RestoreHyperlinkHandler(); }
void LoadingStartScript::onApplicationPause(bool paused) { LoadingDiagnostics::ApplicationPause(paused); }
void LoadingStartScript::onApplicationFocus(bool focused) { LoadingDiagnostics::ApplicationFocus(focused); }
void LoadingStartScript::update() { RunWatchdog(); }

void LoadingStartScript::RestoreHyperlinkHandler() {
    if (!ownsHyperlinkHandler) return;
    // Restores only if the global is still this view's handler. One that was installed later stays
    // in place.
    if (RichTextHyperlinks::OnUrlClick == ownHandler_)
        RichTextHyperlinks::OnUrlClick = previousHyperlinkHandler ? previousHyperlinkHandler
                                                                  : RichTextHyperlinks::DefaultHandler();
    previousHyperlinkHandler.reset();
    ownHandler_.reset();
    ownsHyperlinkHandler = false;
}

// --- the watchdog ---

void LoadingStartScript::StopLoadingFallback() {
    // The flag keeps the watchdog from firing later. Stopping the routines also ends a failure
    // upload in progress, whose reply would otherwise bring up the failure view.
    isDo = true;
    stopAllRoutines();
}

void LoadingStartScript::RunWatchdog() {
    // `isDo` is shared with StopLoadingFallback, so either of them disarms the watchdog for good.
    if (isDo || !(gameTime() > kWatchdogSeconds)) return;
    isDo = true;
    engine::Log::tagged(engine::LogLevel::Error, "LoadingStart", "DO");

    std::string path = engine::AppPaths::appStorage() + "/" + DataBaseStartup::kUserDbName;
    // The database component, not the game values: a start that failed
    // before the values loaded still sends what the learner has.
    const DataBaseStartup* db = DataBaseStartup::me;
    const bool manager = db != nullptr;
    // A file this start set aside holds the learner's own rows: it is sent.
    if (db && !db->SetAsidePath.empty() && engine::Files::exists(db->SetAsidePath)) path = db->SetAsidePath;
    // Checked after the path is settled, so it speaks of the file that would be sent.
    const bool exists = engine::Files::exists(path);
    if (manager && DBManager::HasFailBackupData(path)) {
        // Recorded before the database is read, so the failure is on record even if the read
        // fails. "none" means the upload wasn't skipped.
        LogLoadingFailureEvent(path, "none");
        auto payload = DBManager::GetFailBackupData(path);
        if (!payload) {
            // The file could not be read: nothing to send.
            engine::Log::tagged(engine::LogLevel::Error, "FailBackup", "the user database could not be read");
            ShowLoadingFailure(EmptyDatabaseFailureCode);
            return;
        }
        // Failure view comes later, from OnFailBackupReply; until then the loading view stays up.
        startRoutine(UploadFailBackup(std::move(*payload)));
        return;
    }
    // A missing file outranks the other two reasons: with neither component nor file, the result
    // is "database_missing".
    std::string reason = manager ? "empty_database" : "backup_manager_missing";
    if (!exists) reason = "database_missing";
    LogLoadingFailureEvent(path, reason);
    engine::Log::tagged(engine::LogLevel::Warning, "FailBackup", "Backup upload skipped: " + reason);
    ShowLoadingFailure(EmptyDatabaseFailureCode);
}

// Takes the payload by value because the routine goes on after RunWatchdog has returned.
engine::Routine LoadingStartScript::UploadFailBackup(std::string payload) {
    auto request = CloudTransport::get().upload(CloudTransport::kFailBackup, payload, kUploadTimeoutSeconds);
    // A limit of its own beside the request's timeout, so the wait ends even if the request never
    // reports itself done.
    const double deadline = gameTime() + kUploadTimeoutSeconds;
    // Named, not a temporary: g++ 12 destroys a capturing temporary in a
    // co_await expression twice.
    engine::WaitUntil answered{[request, deadline] { return !request || request->done || gameTime() >= deadline; }};
    co_await std::move(answered);
    // Covers a request that couldn't be created as well as one past its deadline. An answer that
    // is in when the wait ends is used, even at the deadline itself.
    if (!request || !request->done) {
        engine::Log::tagged(engine::LogLevel::Error, "FailBackup", "the failure backup timed out");
        OnFailBackupReply(std::nullopt);
    } else {
        OnFailBackupReply(request->reply);
    }
}

void LoadingStartScript::OnFailBackupReply(const std::optional<std::string>& reply) {
    // Whatever goes wrong, the learner gets a way to reach support rather
    // than an endless loading view.
    if (!reply || reply->empty()) {
        engine::Log::tagged(engine::LogLevel::Error, "FailBackup", "data empty");
        ShowLoadingFailure(EmptyDatabaseFailureCode);
        return;
    }
    // An empty result leaves `code` empty and so ends in the same failure branch as a refusal by
    // the cloud.
    const auto plain = DBManager::Decrypt(*reply);
    std::string code;
    if (plain) {
        // Parsing without exceptions: broken JSON gives a discarded value, which fails the
        // is_object test below.
        const auto node = nlohmann::json::parse(*plain, nullptr, false);
        // The types are checked before get(), which would raise on a mismatch.
        // {"status":1,"data_key":"AB12"} gives the code AB12, while a status of "1" as text is
        // refused.
        if (node.is_object() && node.contains("status") && node["status"].is_number_integer() &&
            node["status"].get<int64_t>() == 1 && node.contains("data_key") && node["data_key"].is_string())
            code = node["data_key"].get<std::string>();
    }
    // An empty data_key lands here too, so the learner isn't shown a blank code.
    if (code.empty()) {
        engine::Log::tagged(engine::LogLevel::Error, "FailBackup", "the cloud did not take the failure backup");
        ShowLoadingFailure(EmptyDatabaseFailureCode);
        return;
    }
    ShowLoadingFailure(code);
}

// --- the failure record ---

StartupProgress LoadingStartScript::CurrentProgress() {
    // Without the database component `present` keeps its default and the other fields stay
    // unfilled; FailureReason therefore tests it first.
    StartupProgress p;
    if (const DataBaseStartup* db = DataBaseStartup::me) {
        p.present = true;
        p.userDbReady = db->IsUserDbReady;
        p.stage = db->InitializationStage;
        p.failurePoint = db->InitializationFailurePoint;
        p.failureType = db->InitializationFailureType;
    }
    return p;
}

// The first match wins, from the most specific cause to the most general. An exception that also
// left no file is reported as "initialization_exception". "timeout" remains for a start whose
// database was ready and that still didn't finish.
std::string LoadingStartScript::FailureReason(const StartupProgress& p, bool databaseExists) {
    if (!p.present) return "database_instance_missing";
    if (!p.failureType.empty()) return "initialization_exception";
    if (!databaseExists) return "user_db_missing";
    return p.userDbReady ? "timeout" : "user_db_not_ready";
}

// Sends one parameter list to both the crash report and the event counter, so the two can be
// compared, and returns it. `backupSkippedReason` tells why no upload follows, separately from
// `reason`, which tells why the start failed.
std::vector<std::pair<std::string, std::string>> LoadingStartScript::LogLoadingFailureEvent(
    const std::string& userdbPath, const std::string& backupSkippedReason) {
    const bool exists = engine::Files::exists(userdbPath);
    const StartupProgress p = CurrentProgress();
    const std::string reason = FailureReason(p, exists);
    // The flags go out as "1" and "0", and the elapsed time as whole seconds rounded down: 61.8
    // gives "61".
    std::vector<std::pair<std::string, std::string>> parameters{
        {"reason", reason},
        {"stage", p.stage},
        {"failure_point", p.failurePoint},
        {"exception_type", p.failureType.empty() ? "none" : p.failureType},
        {"database_exists", exists ? "1" : "0"},
        {"database_ready", p.present && p.userDbReady ? "1" : "0"},
        {"plot_loading", OrchardService::get().isLoadingStart() ? "1" : "0"},
        {"plot_loading_num", std::to_string(OrchardService::get().loadingSteps())},
        {"elapsed_seconds", std::to_string(static_cast<int64_t>(std::floor(gameTime())))},
        {"backup_skipped_reason", backupSkippedReason},
    };
    const std::string message = std::string(LoadingFailureEventName) + ": reason=" + reason + ", stage=" + p.stage +
                                ", failure_point=" + p.failurePoint + ", backup_skipped_reason=" + backupSkippedReason;
    // Queued by the diagnostics if the crash reporter isn't ready yet.
    LoadingDiagnostics::ReportFailure({"InvalidOperationException", message}, parameters);
    CloudService::get().logEventCounter(LoadingFailureEventName, parameters);
    return parameters;
}

// --- the failure view ---

std::string LoadingStartScript::SystemLanguageCode() {
    // Asks the device and not the stored setting, which may not have been loaded when the start
    // failed. Languages without a case of their own, English included, get zh-TW.
    switch (engine::SystemInfo::language()) {
        case engine::SystemLanguage::Japanese: return "ja";
        case engine::SystemLanguage::Korean: return "ko";
        case engine::SystemLanguage::ChineseSimplified: return "zh";
        default: return "zh-TW";
    }
}

void LoadingStartScript::ShowLoadingFailure(const std::string& code) {
    // The text is set while the failure view is still hidden, so the learner doesn't see it empty.
    SetLoadingFailMessage(code, SystemLanguageCode());
    SwitchToFailureView();
}

void LoadingStartScript::SwitchToFailureView() {
    if (Loading_GO) Loading_GO->setActive(false);
    if (Loading_Fail) Loading_Fail->setActive(true);
}

void LoadingStartScript::SetLoadingFailMessage(const std::string& code, const std::string& overrideLanguageCode) {
    // Kept for OpenSupportEmail, which puts the code into the mail.
    loadingFailurePassword = code;
    // An empty override means the app's current language, as the debug view uses it.
    const std::string text = overrideLanguageCode.empty()
                                 ? engine::Localization::get("Misc/LoadingFail")
                                 : engine::Localization::get("Misc/LoadingFail", overrideLanguageCode);
    // The code comes from the cloud: shown as text, never as markup.
    const std::string shown = engine::Localization::formatText(text, {engine::ui::RichText::escape(code)});
    if (Text_Message) Text_Message->setText(shown);
}

// Disarms the watchdog first, so a real failure can't replace the sample text. A given language
// becomes the app's current one and stays so after this view.
void LoadingStartScript::ShowLoadingFailForDebug(const std::string& languageCode) {
    StopLoadingFallback();
    if (!languageCode.empty()) engine::Localization::setCurrentLanguage(languageCode);
    SetLoadingFailMessage("DEBUG-123456", "");
    SwitchToFailureView();
}

// --- the support link ---

bool LoadingStartScript::IsSupportEmailLink(const std::string& linkId, const std::string& supportAddress) {
    const std::string id = trimmedLower(linkId);
    if (id.empty()) return false;
    const std::string address = lower(supportAddress);
    // The test for an empty address matters: without it a bare "mailto:" link would count as the
    // support link.
    return id == lower(SupportEmailLinkId) || (!address.empty() && (id == address || id == "mailto:" + address));
}

void LoadingStartScript::OnHyperlinkClick(const std::string& linkId) {
    if (IsSupportEmailLink(linkId, SupportMail::kDefaultAddress)) {
        OpenSupportEmail();
        return;
    }
    // Other links go to the handler that was installed before this view, so its behaviour is kept
    // while the view is up.
    if (previousHyperlinkHandler && previousHyperlinkHandler->fn) {
        previousHyperlinkHandler->fn(linkId);
        return;
    }
    // The shared default, which opens only web and mail addresses.
    if (auto fallback = RichTextHyperlinks::DefaultHandler(); fallback && fallback->fn) fallback->fn(linkId);
}

void LoadingStartScript::OpenSupportEmail() {
    // The code goes along as "error_code: ..."; before a failure has set one, an empty string is
    // passed.
    SettingsService::get().openSupportEmail(loadingFailurePassword.empty() ? std::string()
                                                                           : "error_code: " + loadingFailurePassword);
}
