#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What the start-up needs of the subsystems built elsewhere: sound, the
// check-in doses, the hub, the orchard and its turtles, the in-app messages,
// the support contact and the event counter. The app installs the real
// implementation; until then (and in tests) the defaults below apply: every
// call does nothing and the orchard reports itself loaded.
class StartupHooks {
public:
    virtual ~StartupHooks() = default;

    virtual void loadSoundAssets() {}
    virtual void startBackgroundMusic(int /*orchardId*/) {}
    // Music and ambience to `value` of their volume over `seconds`.
    virtual void fadeMusic(float /*value*/, float /*seconds*/) {}
    virtual void initializeCheckinDoses() {}

    // The hub: scenery of an orchard, the orchard board's arrow, the start
    // loading screen, the start-up popups and windows by key.
    virtual void changeSceneBackground(int /*orchardId*/) {}
    virtual void setOrchardArrowVisible(bool /*shown*/) {}
    // `returning`: a returning learner's close, which disarms the watchdog first.
    // The default fades nothing: it disarms and hides the start loading screen.
    virtual void closeLoadingStart(bool returning);
    virtual void checkNewsAndRewards(bool /*checkNews*/) {}
    virtual void openWindow(const std::string& /*key*/) {}
    // Centres the orchard camera (the orchard-change overlay).
    virtual void recentreCamera() {}

    // The orchard and its turtles.
    virtual void initializePets(int /*orchardId*/) {}
    virtual void initializePlots(int /*orchardId*/) {}
    // Finished start-up loading steps of the orchard (its loading flag is
    // CoreHooks::isLoadingStart).
    virtual int plotLoadingNum() const { return 0; }

    // Fetches and shows the hosted message for the launch; runs on by itself.
    virtual void fetchInAppMessageOnLaunch() {}
    // The support texts the mail and the snapshot carry.
    virtual std::string supportDiagnosticInfo() const { return {}; }
    virtual std::string supportUsageNumbers() const { return {}; }
    // Stores the support snapshot row in the user table, mirrored when asked.
    virtual void saveSupportSnapshot(bool /*includeInRealtimeBackup*/) {}
    // The support mail's address, shared with the contact form.
    virtual std::string supportAddress() const;
    // Opens the support mail with `leadingBody` before the support texts.
    virtual void openSupportEmail(const std::string& leadingBody);
    // The user database had to be made anew (`kept` rows salvaged from a
    // damaged one, or none): tells the learner, and for a logged-in learner
    // offers the restore of the account's copy. The choice ends the hold on
    // uploads (GameManager::ReleaseUploadHold). The default tells nothing.
    virtual void offerStoreRecovery(bool /*loggedIn*/, bool /*salvaged*/, int /*kept*/) {}
    // Counts one event in the cloud.
    virtual void logEventCounter(const std::string& /*name*/,
                                 const std::vector<std::pair<std::string, std::string>>& /*parameters*/) {}

    static StartupHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<StartupHooks> hooks);
};
