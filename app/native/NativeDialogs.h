#pragma once
#include <functional>
#include <string>
#include <vector>
#include "app/core/RunState.h"

// The app's gateway to native alerts. Each alert counts in NativeDialogState
// from its opening to its first answer; the caller's action then runs on the
// main thread during a frame, whichever thread the platform answered on.
// A failure while opening closes the count and is passed on to the caller.
class NativeDialogs {
public:
    // The platform's runtime permissions, sent by their platform name.
    enum class AndroidPermission {
        ACCESS_COARSE_LOCATION, ACCESS_FINE_LOCATION, ADD_VOICEMAIL, BODY_SENSORS, CALL_PHONE, CAMERA,
        GET_ACCOUNTS, PROCESS_OUTGOING_CALLS, READ_CALENDAR, READ_CALL_LOG, READ_CONTACTS, READ_EXTERNAL_STORAGE,
        READ_PHONE_STATE, READ_SMS, RECEIVE_MMS, RECEIVE_SMS, RECEIVE_WAP_PUSH, RECORD_AUDIO, SEND_SMS, USE_SIP,
        WRITE_CALENDAR, WRITE_CALL_LOG, WRITE_CONTACTS, WRITE_EXTERNAL_STORAGE,
    };
    enum AndroidPermissionState { PERMISSION_GRANTED = 0, PERMISSION_DENIED = 1, PERMISSION_DENIED_NEVER_ASK = 2 };
    // "android.permission." and the member's name.
    static std::string permissionName(AndroidPermission p);
    // Preference key of the count of permission requests ever made.
    static constexpr const char* PP_PERMISSION_REQUEST_TIME = "PP_PERMISSION_REQUEST_TIME";
    static int permissionRequestTime();

    static void showAlert(const std::string& title, const std::string& message, const std::string& button,
                          std::function<void()> onPress);
    static void showConfirm(const std::string& title, const std::string& message, const std::string& positiveButton,
                            const std::string& negativeButton, std::function<void()> onPositive,
                            std::function<void()> onNegative);
    // Counted like an alert. An empty date (cancelled) closes the count and
    // calls nothing.
    static void showDatePicker(const std::string& okText, const std::string& cancelText,
                               std::function<void(const std::string& date)> onResult);
    // An empty cancel text shows the interface's own "Cancel".
    static void showListPicker(const std::string& title, const std::vector<std::string>& options, int defaultIndex,
                               const std::string& cancelText, std::function<void(int index)> onSelected,
                               std::function<void()> onCancelled);
    static void showToast(const std::string& message);
    static void showRateUsDialog();
    // Counts the request in the preference store before asking.
    static void requestPermission(AndroidPermission p);
    // PERMISSION_DENIED without asking the platform while nothing was ever requested.
    static int checkPermissionState(AndroidPermission p);
    static bool checkPermission(AndroidPermission p);
    static bool checkPermissionNeedShowDialog(AndroidPermission p);

    // Master switch of every vibration below.
    static bool& isVibrationEnable() { return runState<Switches>().isVibrationEnable; }
    static void Vibration(int milliseconds);
    static void VibrationAsLight() { Vibration(20); }
    static void VibrationAsMedium() { Vibration(40); }
    static void VibrationAsHeavy() { Vibration(200); }
    static void VibrationAsSoft() { Vibration(200); }
    static void VibrationAsRigid() { Vibration(200); }
    static bool HasVibrator();

private:
    struct Switches : engine::Service {
        bool isVibrationEnable = true;
    };
};
