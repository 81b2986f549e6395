#pragma once
#include <functional>
#include <string>

#include "app/core/SupportMail.h"
#include "app/core/NotBuiltYet.h"
#include "engine/core/Engine.h"

// The settings, profile and help subsystem's facade, as the hub calls it.
// The wired app provides SettingsFacade; these defaults serve a program
// assembled without the subsystem (nothing to close, no contact form, no
// repair offer, no support snapshot).
class SettingsService : public engine::Service {
public:
    // The settings window closes with its own motion; false: none is open.
    virtual bool closeSettingsWindow() { return false; }
    // The settings page's login block redrawn (after a login or logout), when the page is open.
    virtual void refreshLoginDisplay() {}
    // The account panel hears the cloud's answer to a deletion: deleted, or refused.
    virtual void accountDeletionFinished(bool /*deleted*/) {}
    // The contact form's e-mail, and its send.
    virtual std::string contactEmail() const { return {}; }
    virtual void sendContact() {}
    // The check-in repair offer may queue "image" through `queue`.
    virtual void checkinReclaimOffer(const std::function<void(const std::string& key)>& /*queue*/) {
        NotBuiltYet::note("Settings", "the check-in repair offer");
    }
    // The check-in repair doses from the day string, when none are stored;
    // one dose more for the day's first session.
    virtual void initializeCheckinDoses() {}
    virtual void addDose() {}
    // JSON text of the current check-in streak, saved beside "loginDays";
    // "" while there is none to keep.
    virtual std::string checkinStreak() const { return {}; }
    // The streak badge on the home screen's profile button, after the day's
    // check-in may have changed.
    virtual void refreshStreakBadge() {}
    // The support snapshot row of the user table refreshed (before a copy of
    // the store is sent), mirrored to the cloud when asked.
    virtual void saveSupportSnapshot(bool /*mirrored*/) {}
    // The support mail with `leadingBody` before the device and usage texts
    // (the defaults send it without them).
    virtual void openSupportEmail(const std::string& leadingBody) {
        SupportMail::Open(SupportMail::kDefaultAddress, leadingBody, {}, {});
    }

    static SettingsService& get() { return engine::serviceOrDefault<SettingsService>(); }
};
