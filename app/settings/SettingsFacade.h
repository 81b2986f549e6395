#pragma once
#include "app/settings/SettingsService.h"

// The settings, profile and help subsystem's facade as the hub and the
// store reach it.
class SettingsFacade : public SettingsService {
public:
    // Help: the contact form and the support diagnostics.
    std::string contactEmail() const override;
    void sendContact() override;
    void saveSupportSnapshot(bool mirrored) override;
    void openSupportEmail(const std::string& leadingBody) override;
};
