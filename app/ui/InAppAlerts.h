#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/native/Alerts.h"

namespace engine {
class Node;
}

// A desktop has no native dialog layer, so the app draws the alert itself: a
// modal card over everything, with one or two buttons. The answer runs on the
// main thread when a button is tapped. Texts are shown as plain text.
class InAppAlerts final : public engine::Alerts {
public:
    explicit InAppAlerts(engine::Node* layer);
    void showAlert(const std::string& title, const std::string& message, const std::string& button,
                   std::function<void()> onPress) override;
    void showConfirm(const std::string& title, const std::string& message, const std::string& positiveButton,
                     const std::string& negativeButton, std::function<void()> onPositive,
                     std::function<void()> onNegative) override;
    int openCount() const;

private:
    void show(const std::string& title, const std::string& message, const std::string& positive,
              const std::string* negative, std::function<void()> onPositive, std::function<void()> onNegative);
    engine::Handle<engine::Node> layer_;
};
