#include "app/messages/MessagesFacade.h"

#include "app/messages/Half_Rate.h"
#include "app/messages/InAppMessageController.h"
#include "app/messages/LocalNotify.h"
#include "app/messages/NotificationAuthRequest.h"
#include "app/messages/PostSessionMessageController.h"

// ---- post-session messages ----

bool MessagesFacade::postSessionPassesChance() { return PostSessionMessageController::PassesShowChance(); }

std::string MessagesFacade::postSessionPage() {
    std::string page;
    PostSessionMessageController::CheckPostSessionMessagePage(page, false);
    return page;
}

bool MessagesFacade::rateDialogOpen() const { return Half_Rate::me != nullptr; }

// ---- reminders, hosted messages, news and the login reminder ----

void MessagesFacade::fetchOnLaunch() {
    LocalNotify::ensure().startRoutine(InAppMessageController::FetchAndShow(InAppMessageTiming::OnLaunch));
}

void MessagesFacade::enableRealtimeReminders() { NotificationAuthRequest::EnableRealtimeNotificationAndOpenSettingsIfNeeded(); }

// The login reminder is one of the post-session kinds: its page books its
// show and close so the gate keeps its limits.
void MessagesFacade::loginReminderShown() { PostSessionMessageController::MessageShowed(PostSessionMessageType::login); }

void MessagesFacade::loginReminderClosed() { PostSessionMessageController::MessageClosed(PostSessionMessageType::login); }
