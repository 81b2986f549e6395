#pragma once
#include "app/messages/MessagesService.h"

// The messages subsystem as the others reach it.
class MessagesFacade : public MessagesService {
public:
    // ---- post-session messages ----
    bool postSessionPassesChance() override;
    std::string postSessionPage() override;
    bool rateDialogOpen() const override;

    // ---- reminders, hosted messages, news and the login reminder ----
    void fetchOnLaunch() override;
    void enableRealtimeReminders() override;
    void loginReminderShown() override;
    void loginReminderClosed() override;
};
