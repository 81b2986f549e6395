#pragma once
#include <functional>
#include <string>

// The app's gateway to native alerts. Each alert counts in NativeDialogState
// from its opening to its first answer; the caller's action then runs on the
// main thread during a frame, whichever thread the platform answered on.
// A failure while opening closes the count and is passed on to the caller.
class NativeDialogs {
public:
    static void showAlert(const std::string& title, const std::string& message, const std::string& button,
                          std::function<void()> onPress);
    static void showConfirm(const std::string& title, const std::string& message, const std::string& positiveButton,
                            const std::string& negativeButton, std::function<void()> onPositive,
                            std::function<void()> onNegative);
};
