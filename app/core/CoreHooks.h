#pragma once
#include <memory>
#include <span>
#include <string>

class Data_Plot;

// What the store needs of subsystems that are built elsewhere: the orchard's
// start-up flag, the hub's windows and profile button, the check-in report
// and the localisation package. The app installs the real implementation;
// until then (and in tests) the defaults below apply.
class CoreHooks {
public:
    virtual ~CoreHooks() = default;

    // True while the orchard's start-up loading runs: no mirror, no report.
    virtual bool isLoadingStart() const { return false; }
    // JSON text of the current check-in streak, saved beside "loginDays".
    virtual std::string checkinStreakCapture() const { return {}; }
    // The profile button's checked-in look and its badge count.
    virtual void setProfileImage(bool /*checkedInToday*/) {}
    virtual void refreshProfileBadge() {}
    // Makes `code` the interface language of the localisation package.
    virtual void applyLanguage(const std::string& code);
    // The current orchard owns the mother turtle: no pet gets hungry.
    virtual bool petHasMom() const { return false; }
    // Halves the remaining fruit waits of the orchard's plots not sped up yet.
    virtual void speedUpAllPlot() {}
    // The home screen's seed and fruit counters.
    virtual void refreshValueText() {}
    // Shows or hides the hub's no-sync button.
    virtual void setNoSyncButton(bool /*shown*/) {}
    // Signs the social account out (Google or Apple login).
    virtual void socialLogout() {}
    // The orchard's 100 loaded plot records; empty before the first load.
    virtual std::span<const Data_Plot> allPlotDatas() const { return {}; }
    // The expansion of a slang abbreviation by word id, "" when it has none.
    virtual std::string standsFor(int wordId) const;
    // The hub has a half window open.
    virtual bool hasHalfWindowOpen() const { return false; }
    // Opens the quit confirmation (half window "suretoquit", type 3).
    virtual void openSureToQuit() {}
    // An analytics event without parameters.
    virtual void logCustomEvent(const std::string& /*name*/) {}
    // Refreshes the support snapshot row of the user table before a copy.
    virtual void saveSupportSnapshot() {}
    // The crash reporter's user id.
    virtual void setCrashReporterUserId(const std::string& /*id*/) {}

    static CoreHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<CoreHooks> hooks);
};
