/*
 * Queues the callbacks of each alert shown and runs one only when press() answers, oldest alert
 * first. The texts go to the call record at once, before any answer.
 */
#include "engine/native/fake/FakeAlerts.h"

namespace engine {

void FakeAlerts::showAlert(const std::string& title, const std::string& message, const std::string& button,
                           std::function<void()> onPress) {
    calls.record("showAlert", {title, message, button});
    // An alert has one button, so press(false) closes it, runs nothing and still returns true.
    open_.push_back({std::move(onPress), nullptr});
}

void FakeAlerts::showConfirm(const std::string& title, const std::string& message, const std::string& positiveButton,
                             const std::string& negativeButton, std::function<void()> onPositive,
                             std::function<void()> onNegative) {
    calls.record("showConfirm", {title, message, positiveButton, negativeButton});
    open_.push_back({std::move(onPositive), std::move(onNegative)});
}

bool FakeAlerts::press(bool positive) {
    if (open_.empty()) return false;
    // The entry leaves the queue before its action runs, so an action may show another alert or
    // call press() itself.
    Open o = std::move(open_.front());
    open_.pop_front();
    auto& action = positive ? o.onPositive : o.onNegative;
    if (action) action();
    return true;
}

}  // namespace engine
