#pragma once
#include <deque>
#include <mutex>

#include "app/native/NativePickers.h"
#include "engine/native/fake/CallRecorder.h"

// Records every call and holds each picker open until the test answers it,
// from whichever thread the test chooses.
class FakeNativePickers final : public NativePickers {
public:
    engine::CallRecorder calls;
    int state = 1;  // what permissionState answers
    bool granted = false, rationale = false;

    void showDatePicker(const std::string& okText, const std::string& cancelText,
                        std::function<void(const std::string& date)> onResult) override;
    void showListPicker(const std::string& title, const std::vector<std::string>& options, int defaultIndex,
                        const std::string& cancelText, std::function<void(int index)> onSelected,
                        std::function<void()> onCancelled) override;
    void showToast(const std::string& message) override;
    void showRateUs() override;
    void requestPermission(const std::string& name) override;
    int permissionState(const std::string& name) override;
    bool hasPermission(const std::string& name) override;
    bool needShowRationale(const std::string& name) override;

    // Answer the oldest open picker of that kind; false when none is open.
    bool answerDate(const std::string& date);
    bool chooseItem(int index);  // a negative index cancels
    size_t openPickers() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void(const std::string&)>> dates_;
    struct List {
        std::function<void(int)> selected;
        std::function<void()> cancelled;
    };
    std::deque<List> lists_;
};
