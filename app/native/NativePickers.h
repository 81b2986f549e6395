#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a platform offers the dialog bridge beside its alerts: the date and
// list pickers, the toast, the rate-us dialog and runtime permissions. A
// platform may answer on any thread; NativeDialogs brings the answer to the
// main thread. Without an installed one, the logged desktop fallback below
// answers: pickers as cancelled, permissions as granted (a desktop asks none).
class NativePickers {
public:
    virtual ~NativePickers() = default;

    // `onResult` gets the date as "yyyy/MM/dd", or "" when cancelled.
    virtual void showDatePicker(const std::string& okText, const std::string& cancelText,
                                std::function<void(const std::string& date)> onResult);
    virtual void showListPicker(const std::string& title, const std::vector<std::string>& options, int defaultIndex,
                                const std::string& cancelText, std::function<void(int index)> onSelected,
                                std::function<void()> onCancelled);
    virtual void showToast(const std::string& message);
    virtual void showRateUs();
    // Permissions by their platform name ("android.permission.CAMERA").
    virtual void requestPermission(const std::string& name);
    // 0 granted, 1 denied, 2 denied without asking again.
    virtual int permissionState(const std::string& name);
    virtual bool hasPermission(const std::string& name);
    virtual bool needShowRationale(const std::string& name);

    static NativePickers& get();
    // nullptr puts the fallback back.
    static void install(std::shared_ptr<NativePickers> impl);
};
