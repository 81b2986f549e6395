#pragma once
#include "app/settings/SettingsService.h"

// The settings, profile and help subsystem's facade as the hub and the
// store reach it.
class SettingsFacade : public SettingsService {
public:
    bool closeSettingsWindow() override;
    void refreshLoginDisplay() override;
    void accountDeletionFinished(bool deleted) override;
};
