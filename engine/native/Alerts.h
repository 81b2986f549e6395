#pragma once
#include <functional>
#include <string>

namespace engine {

// Native alert dialogs. The answer arrives later, on the main thread during a
// frame; a dialog that is never answered calls nothing.
class Alerts {
public:
    virtual ~Alerts() = default;
    virtual void showAlert(const std::string& title, const std::string& message, const std::string& button,
                           std::function<void()> onPress) = 0;
    virtual void showConfirm(const std::string& title, const std::string& message, const std::string& positiveButton,
                             const std::string& negativeButton, std::function<void()> onPositive,
                             std::function<void()> onNegative) = 0;
};

}  // namespace engine
