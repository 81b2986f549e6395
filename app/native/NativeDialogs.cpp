/*
 * Wraps the platform's alerts and pickers so that the open-dialog count and the caller's callbacks
 * stay in order. A dialog method first takes a close action from NativeDialogState, then passes
 * the platform callbacks that run this action before anything else and post the caller's own
 * action to the engine's main thread. Toasts, the rate-us dialog and permission calls go straight
 * through and are not counted. Permission requests also raise a stored counter, which decides
 * whether a later state check reaches the platform at all.
 */
#include "app/native/NativeDialogs.h"

#include "app/native/NativeDialogState.h"
#include "app/native/NativePickers.h"
#include "engine/core/Engine.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/storage/Preferences.h"

namespace {

// Closes the dialog's count at once, then hands the caller's action to the
// main thread. The engine is captured now: answers from a platform thread
// cannot ask for the current one.
std::function<void()> answer(const std::function<void()>& close, std::function<void()> action) {
    // Null when no engine is current at opening; the action then runs directly on whichever thread
    // answers.
    engine::Engine* e = engine::Engine::currentOrNull();
    return [close, action = std::move(action), e] {
        // Closing comes before the test for an empty action, so a dialog without a callback still
        // leaves the count.
        close();
        if (!action) return;
        if (e)
            e->mainThread().post(action);
        else
            action();
    };
}

// Same posting rule as in answer, for callbacks that carry a value; the caller has already closed
// the count.
void onMain(engine::Engine* e, std::function<void()> fn) {
    if (e)
        e->mainThread().post(std::move(fn));
    else
        fn();
}

// Indexed by the enum's numeric value, so the order must match AndroidPermission exactly: CAMERA
// is 5 in both. A member added to one list needs its name at the same place in the other.
constexpr const char* kPermissionNames[] = {
    "ACCESS_COARSE_LOCATION", "ACCESS_FINE_LOCATION", "ADD_VOICEMAIL", "BODY_SENSORS", "CALL_PHONE", "CAMERA",
    "GET_ACCOUNTS", "PROCESS_OUTGOING_CALLS", "READ_CALENDAR", "READ_CALL_LOG", "READ_CONTACTS",
    "READ_EXTERNAL_STORAGE", "READ_PHONE_STATE", "READ_SMS", "RECEIVE_MMS", "RECEIVE_SMS", "RECEIVE_WAP_PUSH",
    "RECORD_AUDIO", "SEND_SMS", "USE_SIP", "WRITE_CALENDAR", "WRITE_CALL_LOG", "WRITE_CONTACTS",
    "WRITE_EXTERNAL_STORAGE"};

}  // namespace

void NativeDialogs::showAlert(const std::string& title, const std::string& message, const std::string& button,
                              std::function<void()> onPress) {
    auto close = NativeDialogState::begin();
    try {
        engine::Platform::alerts().showAlert(title, message, button, answer(close, std::move(onPress)));
    } catch (...) {
        // Without this a failed opening would leave isOpen true for the rest of the run. It does
        // no harm if the platform answered before it threw, since only the first close counts.
        close();
        throw;
    }
}

void NativeDialogs::showConfirm(const std::string& title, const std::string& message,
                                const std::string& positiveButton, const std::string& negativeButton,
                                std::function<void()> onPositive, std::function<void()> onNegative) {
    // Both buttons share this one close action, so the dialog is counted down once even if both
    // answers arrive.
    auto close = NativeDialogState::begin();
    try {
        engine::Platform::alerts().showConfirm(title, message, positiveButton, negativeButton,
                                               answer(close, std::move(onPositive)),
                                               answer(close, std::move(onNegative)));
    } catch (...) {
        close();
        throw;
    }
}

void NativeDialogs::showDatePicker(const std::string& okText, const std::string& cancelText,
                                   std::function<void(const std::string&)> onResult) {
    auto close = NativeDialogState::begin();
    // Captured while opening, because the answer may come on a thread that has no current engine.
    engine::Engine* e = engine::Engine::currentOrNull();
    try {
        NativePickers::get().showDatePicker(okText, cancelText, [close, onResult = std::move(onResult),
                                                                 e](const std::string& date) {
            close();
            if (date.empty() || !onResult) return;
            // The date is copied into the posted action, as the reference may be gone by the time
            // the main thread runs it.
            onMain(e, [onResult, date] { onResult(date); });
        });
    } catch (...) {
        close();
        throw;
    }
}

void NativeDialogs::showListPicker(const std::string& title, const std::vector<std::string>& options,
                                   int defaultIndex, const std::string& cancelText,
                                   std::function<void(int)> onSelected, std::function<void()> onCancelled) {
    auto close = NativeDialogState::begin();
    engine::Engine* e = engine::Engine::currentOrNull();
    // Resolved before the try block, and a translation that comes back empty is replaced below, so
    // the picker never gets an empty cancel text.
    std::string cancel = cancelText.empty() ? engine::Localization::get("UI/Cancel") : cancelText;
    if (cancel.empty()) cancel = "Cancel";  // no term table loaded
    try {
        NativePickers::get().showListPicker(
            title, options, defaultIndex, cancel,
            [close, onSelected = std::move(onSelected), e](int index) {
                close();
                // The index is passed on as the platform gave it, with no check against the number
                // of options.
                if (onSelected) onMain(e, [onSelected, index] { onSelected(index); });
            },
            answer(close, std::move(onCancelled)));
    } catch (...) {
        close();
        throw;
    }
}

void NativeDialogs::showToast(const std::string& message) { NativePickers::get().showToast(message); }

void NativeDialogs::showRateUsDialog() { NativePickers::get().showRateUs(); }

std::string NativeDialogs::permissionName(AndroidPermission p) {
    // A value past the table, such as 24 with its 24 names, becomes "android.permission.UNKNOWN"
    // and reads no memory outside it.
    const auto i = size_t(p);
    return std::string("android.permission.") + (i < std::size(kPermissionNames) ? kPermissionNames[i] : "UNKNOWN");
}

// One count for all permissions together, 0 when the key was never stored.
int NativeDialogs::permissionRequestTime() { return int(engine::Preferences::getInt(PP_PERMISSION_REQUEST_TIME, 0)); }

void NativeDialogs::requestPermission(AndroidPermission p) {
    // Raised and saved before the platform is asked, so the request counts whatever its outcome.
    engine::Preferences::setInt(PP_PERMISSION_REQUEST_TIME, permissionRequestTime() + 1);
    engine::Preferences::save();  // memory only in tests and before start-up: nothing to write
    NativePickers::get().requestPermission(permissionName(p));
}

int NativeDialogs::checkPermissionState(AndroidPermission p) {
    // The count is shared, so one request for CAMERA is enough to let a check of SEND_SMS through
    // to the platform.
    if (permissionRequestTime() < 1) return PERMISSION_DENIED;
    return NativePickers::get().permissionState(permissionName(p));
}

bool NativeDialogs::checkPermission(AndroidPermission p) { return NativePickers::get().hasPermission(permissionName(p)); }

bool NativeDialogs::checkPermissionNeedShowDialog(AndroidPermission p) {
    return NativePickers::get().needShowRationale(permissionName(p));
}

void NativeDialogs::Vibration(int milliseconds) {
    // The switch is read at each call, so turning it off silences the light, medium and heavy
    // variants too; HasVibrator ignores it.
    if (isVibrationEnable()) engine::Platform::vibration().vibrate(milliseconds);
}

bool NativeDialogs::HasVibrator() { return engine::Platform::vibration().hasVibrator(); }
