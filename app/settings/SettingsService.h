#pragma once
#include <functional>
#include <string>

#include "app/core/NotBuiltYet.h"
#include "engine/core/Engine.h"

// The settings, profile and help subsystem's facade, as the hub calls it.
// The subsystem is not built yet: these defaults stand in for it (nothing
// to close, no contact form, no repair offer), and its screens will
// register the real implementation.
class SettingsService : public engine::Service {
public:
    // The settings window closes with its own motion; false: none is open.
    virtual bool closeSettingsWindow() { return false; }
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

    static SettingsService& get() { return engine::serviceOrDefault<SettingsService>(); }
};
