#include "app/messages/MessagesFacade.h"

#include "app/messages/InAppMessageController.h"
#include "app/messages/LocalNotify.h"
#include "app/messages/NotificationAuthRequest.h"

void MessagesFacade::fetchOnLaunch() {
    LocalNotify::ensure().startRoutine(InAppMessageController::FetchAndShow(InAppMessageTiming::OnLaunch));
}

void MessagesFacade::enableRealtimeReminders() { NotificationAuthRequest::EnableRealtimeNotificationAndOpenSettingsIfNeeded(); }
