/*
 * Posts one form field to a cloud function or to the spreadsheet web app and hands the reply to a
 * callback. A request type picks the path, which is joined to the configured host; the spreadsheet
 * has its own address. Both roads end in post(), which sets the time-out, ties the request to its
 * routine and reports success or failure through the same callback.
 */
#include "app/cloud/CloudRequest.h"

#include "app/cloud/CloudSettings.h"
#include "engine/core/Log.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"

namespace {

constexpr const char* kTag = "Cloud";

engine::Routine post(std::string url, std::string userdata, CloudRequest::Callback callback, double timeout) {
    auto request = engine::WebRequest::post(std::move(url), engine::WebForm{{"userdata", std::move(userdata)}});
    // Zero or a negative value takes the 30-second default.
    request->setTimeout(timeout > 0 ? timeout : CloudRequest::kDefaultTimeoutSeconds);
    // Named, not a temporary: g++ 12 destroys a capturing temporary in a
    // co_await expression twice.
    engine::OnStopped abortOnStop{[request] { request->abort(); }};
    // Must come before send(): a routine stopped from here on aborts its request.
    co_await std::move(abortOnStop);
    request->send();
    co_await request;
    std::optional<std::string> body;
    if (request->succeeded()) {
        body = request->body();
    } else {
        // The status first: a 4xx or 5xx body is the server's, not an answer.
        std::string why = request->error();
        // A status of 0 means there is no HTTP status to show, so the error text then stands
        // alone.
        if (request->status() != 0) why = "HTTP " + std::to_string(request->status()) + ": " + why;
        engine::Log::tagged(engine::LogLevel::Error, kTag, why);
    }
    // Called after success and failure alike. Nothing means failure, while a 2xx reply with an
    // empty body is still a value, so callers must test for both.
    if (callback) callback(std::move(body));
}

}  // namespace

const char* CloudRequest::PathFor(int type) {
    // The enum has int as its fixed type, so the cast is valid for every int. The unlisted code 8
    // reaches the default and gets the same path as Backup.
    switch (static_cast<CloudRequestType>(type)) {
        case CloudRequestType::Restore: return "/restoreData";
        case CloudRequestType::Delete: return "/deleteData";
        case CloudRequestType::FailBackup: return "/failbackupData";
        case CloudRequestType::SendOtp: return "/sendOTP";
        case CloudRequestType::CheckLogin: return "/checkloginData";
        case CloudRequestType::SetLogin: return "/setloginData";
        case CloudRequestType::RealTime: return "/realtimeData";
        case CloudRequestType::AddTag: return "/addTag";
        case CloudRequestType::RemoveTag: return "/removeTag";
        case CloudRequestType::BulkRemoveTags: return "/bulkRemoveTagsByEmail";
        case CloudRequestType::EventCounter: return "/eventCounterData";
        default: return "/backupData";
    }
}

std::string CloudRequest::UrlFor(int type) { return CloudSettings::functionsHost() + PathFor(type); }

engine::Routine CloudRequest::UploadData(int type, std::string userdata, Callback callback, double timeoutSeconds) {
    return post(UrlFor(type), std::move(userdata), std::move(callback), timeoutSeconds);
}

engine::Routine CloudRequest::GetSheetData(std::string userdata, Callback callback) {
    // The 0 selects the default time-out.
    return post(CloudSettings::sheetUrl(), std::move(userdata), std::move(callback), 0);
}
