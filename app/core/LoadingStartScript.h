#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/studio/Scripts/RichTextHyperlinks.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Label;
}

// What the watchdog knows of the start-up when it fires.
struct StartupProgress {
    bool present = false;        // the start-up component exists
    bool userDbReady = false;
    std::string stage = "not_started";
    std::string failurePoint = "not_started";
    std::string failureType;     // "" while nothing failed
};

// The start loading screen's watchdog: 60 s after launch, a start still
// loading is recorded, the learner's user database is sent to the cloud as a
// failure backup, and the loading view gives way to a failure view with the
// code the cloud keeps it under (or "NO-DATA") and a link to a support mail.
class LoadingStartScript : public engine::Component {
public:
    static constexpr const char* EmptyDatabaseFailureCode = "NO-DATA";
    static constexpr const char* LoadingFailureEventName = "loading_start_failed";
    static constexpr const char* SupportEmailLinkId = "send_support_email";
    static constexpr double kWatchdogSeconds = 60.0;
    // A failure backup that has no answer by then counts as failed.
    static constexpr double kUploadTimeoutSeconds = 20.0;

    bool isDo = false;
    std::string loadingFailurePassword;
    engine::Node* Loading_GO = nullptr;
    engine::Node* Loading_Fail = nullptr;
    engine::ui::Label* Text_Message = nullptr;

    // Builds the screen under `parent`: the loading view active, the failure
    // view hidden.
    static LoadingStartScript* build(engine::Node* parent);

    void StopLoadingFallback();
    void ShowLoadingFailure(const std::string& code);
    void SetLoadingFailMessage(const std::string& code, const std::string& overrideLanguageCode);
    void OnHyperlinkClick(const std::string& linkId);
    static bool IsSupportEmailLink(const std::string& linkId, const std::string& supportAddress);
    void OpenSupportEmail();
    // Records the failure (crash report and event counter); returns its parameters.
    static std::vector<std::pair<std::string, std::string>> LogLoadingFailureEvent(const std::string& userdbPath,
                                                                                   const std::string& backupSkippedReason);
    static std::string FailureReason(const StartupProgress& progress, bool databaseExists);
    static StartupProgress CurrentProgress();
    // The failure view's language follows the device, since the learner's own
    // setting may not be loaded yet.
    static std::string SystemLanguageCode();
    void RestoreHyperlinkHandler();
    void ShowLoadingFailForDebug(const std::string& languageCode);
    bool ShowsFailure() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void update() override;
    std::string typeName() const override { return "LoadingStartScript"; }

private:
    void RunWatchdog();
    engine::Routine UploadFailBackup(std::string payload);
    void OnFailBackupReply(const std::optional<std::string>& reply);
    void SwitchToFailureView();
    std::shared_ptr<RichTextHyperlinks::UrlClickHandler> previousHyperlinkHandler;
    std::shared_ptr<RichTextHyperlinks::UrlClickHandler> ownHandler_;
    bool ownsHyperlinkHandler = false;
};
