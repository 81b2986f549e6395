/*
 * Hands each check-in and streak call straight to one static function and keeps no state of its
 * own, so the order and effect of the calls rest entirely with those functions.
 */
#include "app/settings/CheckinReclaimController.h"
#include "app/settings/CheckinStreakReport.h"
#include "app/settings/ProfileBtnCount.h"
#include "app/settings/SettingsFacade.h"

void SettingsFacade::checkinReclaimOffer(const std::function<void(const std::string& key)>& queue) {
    CheckinReclaimController::ShowPopupIfReclaimChance(queue);
}

void SettingsFacade::initializeCheckinDoses() { CheckinReclaimController::InitializeDosesFromHistory(); }

void SettingsFacade::addDose() { CheckinReclaimController::AddDose(); }

std::string SettingsFacade::checkinStreak() const { return CheckinStreakReport::Capture(); }

void SettingsFacade::refreshStreakBadge() { ProfileBtnCount::RefreshCount(); }
