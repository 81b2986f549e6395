#pragma once
#include "app/settings/SettingsService.h"

// The settings, profile and help subsystem's facade as the hub and the
// store reach it.
class SettingsFacade : public SettingsService {
public:
    // Check-in repair and the streak (CheckinReclaimController, CheckinStreakReport, ProfileBtnCount).
    void checkinReclaimOffer(const std::function<void(const std::string& key)>& queue) override;
    void initializeCheckinDoses() override;
    void addDose() override;
    std::string checkinStreak() const override;
    void refreshStreakBadge() override;
    bool closeSettingsWindow() override;
    void refreshLoginDisplay() override;
    void accountDeletionFinished(bool deleted) override;
};
