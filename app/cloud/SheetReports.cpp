/*
 * Enciphers small JSON reports, posts them to the sheet endpoint and reduces the reply to true or
 * false. The version and row-count helpers supply values for such reports.
 */
#include "app/cloud/SheetReports.h"

#include <nlohmann/json.hpp>

#include "app/cloud/CloudReply.h"
#include "app/cloud/CloudRequest.h"
#include "app/cloud/CloudRequestHost.h"
#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "engine/core/Log.h"

#ifndef QUILLAMO_APP_VERSION
// Used only when the build defines no version; VersionText() then gives "v.0.0.0".
#define QUILLAMO_APP_VERSION "0.0.0"
#endif

void SheetReports::Send(const std::string& json, std::function<void(bool)> done) {
    CloudRequestHost::run(CloudRequest::GetSheetData(DBManager::Encrypt(json), [done](std::optional<std::string> body) {
        const auto reply = CloudReply::Read(body, kTag);
        // A missing or unreadable reply also counts as false; the log line below is for a reply
        // that came but was not accepted.
        const bool ok = reply && reply->ok();
        if (reply && !ok) engine::Log::tagged(engine::LogLevel::Error, kTag, "error");
        if (done) done(ok);
    }));
}

std::string SheetReports::AppVersion() { return QUILLAMO_APP_VERSION; }

std::string SheetReports::VersionText() { return "v." + AppVersion(); }

int SheetReports::PlotRowCount() {
    // Stays 0 if the query yields no row.
    int n = 0;
    DataBaseScript::sqlLiteActionTrans("SELECT COUNT(*) FROM PlotDataRecord", [&](SqlReader& r) {
        if (r.Read()) n = static_cast<int>(r.GetInt64(0));
    });
    return n;
}

void SheetReports::DeleteFromLoginList(std::function<void(bool)> done) {
    nlohmann::ordered_json j;
    j["TP"] = "60";
    // Without a login both fields are sent as empty strings; the report is still posted.
    j["email"] = GameManager::User_Data_Login ? GameManager::User_Data_Login->email : "";
    // The cloud removes rows of an address only for its session (or just
    // after the account's deletion, when the session has ended).
    j["session_token"] = GameManager::User_Data_Login ? GameManager::User_Data_Login->session_token : "";
    Send(j.dump(), std::move(done));
}
