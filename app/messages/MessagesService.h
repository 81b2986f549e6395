#pragma once
#include <string>

#include "app/core/NotBuiltYet.h"
#include "engine/core/Engine.h"

// The in-app messages' facade, as the hub's gate and the start-up call it. The
// subsystem is not built yet: without it no message ever shows.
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
    // The hosted message of the launch fetched and shown; runs on by itself.
    virtual void fetchOnLaunch() {}

    static MessagesService& get() { return engine::serviceOrDefault<MessagesService>(); }
};
