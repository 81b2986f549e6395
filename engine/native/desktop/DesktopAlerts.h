#pragma once
#include "engine/native/Alerts.h"

namespace engine {

// A desktop has no native dialog layer under the game's window, so an alert
// is logged and answered on the next frame as if the learner had dismissed
// it: its only button, or the negative button of a two-button alert, which
// never starts anything the learner did not ask for.
class DesktopAlerts final : public Alerts {
public:
    void showAlert(const std::string& title, const std::string& message, const std::string& button,
                   std::function<void()> onPress) override;
    void showConfirm(const std::string& title, const std::string& message, const std::string& positiveButton,
                     const std::string& negativeButton, std::function<void()> onPositive,
                     std::function<void()> onNegative) override;
};

}  // namespace engine
