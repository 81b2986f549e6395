#pragma once
#include "app/native/NativePickers.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}

// A desktop has no native pickers, so the app draws them, like its alerts: a
// modal card over everything with a date to step through or a list to choose
// from. The toast is the share toast; the rate-us card takes one to five
// stars. A desktop asks no runtime permission: all are granted.
class InAppPickers final : public NativePickers {
public:
    explicit InAppPickers(engine::Node* layer);
    void showDatePicker(const std::string& okText, const std::string& cancelText,
                        std::function<void(const std::string& date)> onResult) override;
    void showListPicker(const std::string& title, const std::vector<std::string>& options, int defaultIndex,
                        const std::string& cancelText, std::function<void(int index)> onSelected,
                        std::function<void()> onCancelled) override;
    void showToast(const std::string& message) override;
    void showRateUs() override;
    void requestPermission(const std::string& name) override;

private:
    engine::Handle<engine::Node> layer_;
};
