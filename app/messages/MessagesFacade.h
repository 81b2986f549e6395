#pragma once
#include "app/messages/MessagesService.h"

// The messages subsystem's facade.
class MessagesFacade : public MessagesService {
public:
    // ---- post-session messages ----
    bool postSessionPassesChance() override;
    std::string postSessionPage() override;
    bool rateDialogOpen() const override;
};
