#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"

// The cloud function a request goes to.
enum class CloudRequestType : int {
    Backup = 0,
    Restore = 1,
    Delete = 2,
    FailBackup = 3,
    SendOtp = 4,
    CheckLogin = 5,
    SetLogin = 6,
    RealTime = 7,
    AddTag = 9,
    RemoveTag = 10,
    BulkRemoveTags = 11,
    EventCounter = 12,
};

// POSTs to the cloud functions and to the spreadsheet web app. Each is a
// routine the caller starts on a component; it stops with that component, and
// a stopped routine aborts its request and never calls back. The form carries
// exactly one field, "userdata". The callback gets the body of a 2xx reply,
// or nothing after the failure was logged: a refused connection, a time-out
// and an HTTP error status are all failures, never silence.
struct CloudRequest {
    using Callback = std::function<void(std::optional<std::string> body)>;
    // Used when a caller passes no positive time-out, so no request can hang.
    static constexpr double kDefaultTimeoutSeconds = 30;

    // The path of a type; codes without one of their own take "/backupData".
    static const char* PathFor(int type);
    static std::string UrlFor(int type);

    static engine::Routine UploadData(int type, std::string userdata, Callback callback, double timeoutSeconds = 0);
    static engine::Routine UploadData(CloudRequestType type, std::string userdata, Callback callback,
                                      double timeoutSeconds = 0) {
        return UploadData(static_cast<int>(type), std::move(userdata), std::move(callback), timeoutSeconds);
    }
    static engine::Routine GetSheetData(std::string userdata, Callback callback);
};
