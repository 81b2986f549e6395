#pragma once
#include <string>

#include "app/core/NotBuiltYet.h"
#include "engine/core/Engine.h"

// The messages subsystem's facade, as the hub's gate, the start-up and the
// settings page call it. Without a registered implementation no message
// shows and no reminder is left behind.
class MessagesService : public engine::Service {
public:
    // The 1-in-4 chance of a message after a session.
    virtual bool postSessionPassesChance() {
        NotBuiltYet::note("Messages", "the post-session message after a study session");
        return false;
    }
    // The window key of the message that may show now, "" for none.
    virtual std::string postSessionPage() { return {}; }
    // The rating prompt is open.
    virtual bool rateDialogOpen() const { return false; }

    // ---- reminders, hosted messages, news and the login reminder ----
    // The hosted message of the launch fetched and shown; runs on by itself.
    virtual void fetchOnLaunch() {}
    // The settings page's real-time reminder switch turned on: stored, then
    // the permission flow leads to the system's settings where needed.
    virtual void enableRealtimeReminders() {}
    // The login reminder's page booked its show and its close (the
    // post-session message kind `login`, whose limits the gate keeps).
    virtual void loginReminderShown() {}
    virtual void loginReminderClosed() {}

    static MessagesService& get() { return engine::serviceOrDefault<MessagesService>(); }
};
