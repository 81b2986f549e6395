#pragma once
#include <memory>
#include <string>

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
    virtual void applyLanguage(const std::string& /*code*/) {}

    static CoreHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<CoreHooks> hooks);
};
