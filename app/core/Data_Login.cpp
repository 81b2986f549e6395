/*
 * Loads and stores the login record as JSON under one preference key and moves it between
 * logged-in and logged-out states. GetData returns a separate copy, so a change reaches the store
 * only through Save. LoginFinish and LogoutFinish set the status first, save it, and then clear
 * the real-time cache and the backup data.
 */
#include "app/core/Data_Login.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "app/core/GameManager.h"
#include "app/orchard/OrchardService.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/native/Platform.h"
#include "engine/native/SocialLogin.h"
#include "engine/storage/Preferences.h"

namespace {

// A missing member succeeds and leaves `out` at its default; null, a non-integer or a value
// outside int32 makes the whole record fail.
bool readInt(const nlohmann::json& j, const char* name, int32_t& out) {
    const auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// Unlike readInt, null counts as missing here and keeps the default text.
bool readText(const nlohmann::json& j, const char* name, std::string& out) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::string Data_Login::ToJson() const {
    nlohmann::ordered_json j;
    j["status_code"] = status_code;
    j["email"] = email;
    j["login_type"] = login_type;
    j["user_id"] = user_id;
    j["secret_guid"] = secret_guid;
    j["backup_data"] = backup_data;
    j["flag"] = flag;
    // Last member, and only when there is one, so records without a session keep their old form.
    if (!session_token.empty()) j["session_token"] = session_token;
    return j.dump();
}

bool Data_Login::FromJson(const std::string& text, Data_Login& out) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // Parsed into a local record, so a failure halfway leaves `out` untouched.
    Data_Login l;
    if (!readInt(j, "status_code", l.status_code) || !readText(j, "email", l.email) ||
        !readInt(j, "login_type", l.login_type) || !readText(j, "user_id", l.user_id) ||
        !readText(j, "secret_guid", l.secret_guid) || !readText(j, "backup_data", l.backup_data) ||
        !readInt(j, "flag", l.flag) || !readText(j, "session_token", l.session_token))
        return false;
    out = std::move(l);
    return true;
}

Data_Login Data_Login::GetData() {
    const std::string text = engine::Preferences::getString(DATA_KEY);
    Data_Login l;
    // SetEmpty leaves an empty text behind, so this is the normal logged-out case and logs no
    // error.
    if (text.empty()) return l;
    if (!FromJson(text, l)) {
        engine::Log::tagged(engine::LogLevel::Error, "Login",
                            "Stored login record is unreadable; kept under \"Login_DATA.corrupt\", logged out.");
        // The text is copied aside because the next Save overwrites DATA_KEY.
        engine::Preferences::setString("Login_DATA.corrupt", text);
        return Data_Login{};
    }
    return l;
}

void Data_Login::SetEmpty() {
    engine::Preferences::setString(DATA_KEY, "");
    engine::Preferences::save();
}

void Data_Login::Save() {
    // This empties the member itself, not just the stored form, so a caller that still needs the
    // copy must take it before Save.
    backup_data.clear();
    engine::Preferences::setString(DATA_KEY, ToJson());
    engine::Preferences::save();
}

void Data_Login::SetStatusCode(int32_t code) {
    status_code = code;
    // Codes other than these four leave the button as it is.
    if (code == 0 || code == 1)
        HubService::get().setNoSyncButton(false);
    else if (code == 2 || code == -1)
        HubService::get().setNoSyncButton(true);
}

void Data_Login::LoginFinish() {
    SetStatusCode(1);
    Save();
    GameManager::RealTime_Cache_Data.clear();
    GameManager::RT_Data_Backup.ClearData();
}

void Data_Login::LogoutFinish(int32_t code) {
    // Only type 0, the e-mail code, skips the provider's sign-out.
    if (login_type != 0) engine::Platform::socialLogin().signOut();
    // A logged-out device keeps no usable session.
    session_token.clear();
    // The token is cleared before this point so that Save writes a record without the
    // session_token member.
    SetStatusCode(code);
    Save();
    GameManager::RealTime_Cache_Data.clear();
    GameManager::RT_Data_Backup.ClearData();
    OrchardService::get().refreshCounters();
}
