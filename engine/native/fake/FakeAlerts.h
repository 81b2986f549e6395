#pragma once
#include <deque>

#include "engine/native/Alerts.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

// Records every alert and holds it open until the test answers it.
class FakeAlerts final : public Alerts {
public:
    CallRecorder calls;

    void showAlert(const std::string& title, const std::string& message, const std::string& button,
                   std::function<void()> onPress) override;
    void showConfirm(const std::string& title, const std::string& message, const std::string& positiveButton,
                     const std::string& negativeButton, std::function<void()> onPositive,
                     std::function<void()> onNegative) override;

    size_t openCount() const { return open_.size(); }
    // Answers the oldest open alert: true for its positive (or only) button,
    // false for the negative one. False when no alert is open.
    bool press(bool positive = true);

private:
    struct Open {
        std::function<void()> onPositive, onNegative;
    };
    std::deque<Open> open_;
};

}  // namespace engine
