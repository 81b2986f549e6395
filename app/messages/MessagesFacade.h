#pragma once
#include "app/messages/MessagesService.h"

// The messages subsystem as the others reach it.
class MessagesFacade : public MessagesService {
public:
    // ---- reminders, hosted messages, news and the login reminder ----
    void fetchOnLaunch() override;
    void enableRealtimeReminders() override;
};
