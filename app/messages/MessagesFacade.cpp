#include "app/messages/MessagesFacade.h"

#include "app/messages/Half_Rate.h"
#include "app/messages/PostSessionMessageController.h"

// ---- post-session messages ----

bool MessagesFacade::postSessionPassesChance() { return PostSessionMessageController::PassesShowChance(); }

std::string MessagesFacade::postSessionPage() {
    std::string page;
    PostSessionMessageController::CheckPostSessionMessagePage(page, false);
    return page;
}

bool MessagesFacade::rateDialogOpen() const { return Half_Rate::me != nullptr; }
