// The payloads of the cloud functions and the spreadsheet web app, and the
// restore of a backup record.
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "app/settings/SettingsService.h"
#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Backup.h"
#include "app/core/Data_Failbackup.h"
#include "app/core/Data_OTP.h"
#include "app/core/GameManager.h"
#include "app/core/SqliteConnection.h"
#include "app/core/SupportId.h"
#include "app/core/StoreTransaction.h"
#include "app/studio/Scripts/Utilitys/Utility.h"
#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// Empty when nobody is logged in, so the reports go out without an address rather than not at all.
std::string loginEmail() { return GameManager::User_Data_Login ? GameManager::User_Data_Login->email : ""; }

std::string base64(const std::vector<uint8_t>& bytes) { return OrvantaGames::Utility::Base64EncodeBytes(bytes.data(), bytes.size()); }

// A consistent copy of the live database (WAL included), not its raw file.
std::optional<std::vector<uint8_t>> snapshot(const std::string& path) {
    // The process id keeps two running copies of the program apart; within one process each call
    // uses the same name.
    const std::string copy = engine::AppPaths::temporary() + "/failbackup-" + std::to_string(::getpid()) + ".db";
    // VACUUM INTO refuses a target that already holds data, so a copy left by an interrupted run
    // would make it fail.
    engine::Files::remove(copy);
    SqliteConnection c;
    std::string error;
    bool ok = c.open(path, true, error);
    if (ok) {
        // VACUUM may not run inside the savepoint execute() opens.
        ok = c.query("VACUUM INTO ?", {copy}, [](SqlReader& r) { r.Read(); }, error);
    }
    c.close();
    std::optional<std::vector<uint8_t>> bytes;
    if (ok) bytes = engine::Files::readBytes(copy);
    engine::Files::remove(copy);
    if (bytes) return bytes;
    // An unreadable database is sent as it lies on disk: that is what support needs to see.
    engine::Log::tagged(engine::LogLevel::Warning, "FailBackup",
                        "Copy of the user DB failed (" + error + "); sending the file as is.");
    return engine::Files::readBytes(path);
}

}  // namespace

std::string DBManager::UserDbFile() {
    // A set UserdbPath wins over the standard place; both failure-backup methods come here when
    // their path is empty.
    return DataBaseScript::UserdbPath.empty() ? engine::AppPaths::appStorage() + "/quillamo_user.db"
                                              : DataBaseScript::UserdbPath;
}

bool DBManager::RestoreData(const Data_Backup& backup, std::string& error) {
    // Parsed before the act opens, so an unusable record is refused with no table touched yet.
    std::optional<Data_GameValue> values;
    if (!backup.gameData.empty()) {
        values = Data_GameValue::FromJson(backup.gameData);
        if (!values) {
            error = "gameData is not a game-value record";
            engine::Log::tagged(engine::LogLevel::Error, "DBManager", "restore refused: " + error);
            return false;
        }
    }
    // The six tables and the game values are one act.
    StoreTransaction act("restore");
    if (!DataBaseScript::RestoreData(backup, error)) return false;
    if (values) {
        // ReplaceGameValue() takes text, so the parsed record is written out again; its Save()
        // falls inside the open act and is committed with the tables.
        ReplaceGameValue(values->ToJson());
    } else {
        // An empty gameData is not an error: GetBackupData() leaves it so when no values were
        // loaded.
        engine::Log::tagged(engine::LogLevel::Warning, "DBManager", "Backup without game values; current ones kept.");
    }
    if (!act.commit()) {
        error = "the restore could not be stored";
        return false;
    }
    return true;
}

bool DBManager::RestoreData(const std::string& backupJson, std::string& error) {
    const auto backup = Data_Backup::FromJson(backupJson, error);
    if (!backup) {
        engine::Log::tagged(engine::LogLevel::Error, "DBManager", "restore refused: " + error);
        return false;
    }
    return RestoreData(*backup, error);
}

std::string DBManager::GetContactUs(const std::string& email, const std::string& title, const std::string& content,
                                    const std::string& info, const std::string& numbers) {
    // ordered_json writes the keys in the order they are set here, where plain json would sort
    // them.
    ordered_json j;
    j["TP"] = "10";
    j["email"] = email;
    j["title"] = title;
    j["content"] = content;
    j["info"] = info;
    j["numbers"] = numbers;
    j["login_email"] = loginEmail();
    // The learner's own text: a broken byte is replaced, never a reason for
    // the writer to throw.
    return Encrypt(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The caller supplies the report's texts; the support id, login e-mail and language code are
// filled in here as they stand at the call.
std::string DBManager::GetErrorReport(const std::string& dbidnew, const std::string& dbid, const std::string& orchard,
                                      const std::string& plot, const std::string& word, const std::string& choice,
                                      const std::string& category, const std::string& description) {
    ordered_json j;
    j["TP"] = "20";
    j["dbidnew"] = dbidnew;
    j["dbid"] = dbid;
    j["orchard"] = orchard;
    j["plot"] = plot;
    j["word"] = word;
    j["choice"] = choice;
    j["category"] = category;
    j["description"] = description;
    j["uuid"] = SupportId::Current();
    j["login_email"] = loginEmail();
    j["language"] = GameManager::languageCode;
    // Any text the learner typed goes in: bytes that are not UTF-8 are replaced,
    // never a reason for the writer to fail.
    return Encrypt(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string DBManager::GetChallengeReport(const std::string& version, const std::string& orchard,
                                          const std::string& word, const std::string& question,
                                          const std::string& options, const std::string& selected) {
    ordered_json j;
    j["TP"] = "25";
    j["version"] = version;
    j["orchard"] = orchard;
    j["word"] = word;
    j["question"] = question;
    j["options"] = options;
    j["selected"] = selected;
    j["uuid"] = SupportId::Current();
    j["login_email"] = loginEmail();
    j["language"] = GameManager::languageCode;
    // Content texts, but a broken byte must never make the writer fail.
    return Encrypt(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string DBManager::GetOTPData(const std::string& email, const std::string& otp, const std::string& flag) {
    return Encrypt(Data_OTP{email, otp, flag}.ToJson());
}

std::string DBManager::GetRestoreOrDeleteData(const std::string& data_key) {
    ordered_json j;
    j["data_key"] = data_key;
    // Strict dump(): unlike the reports above it throws on bytes that are not UTF-8, so data_key
    // must be valid.
    return Encrypt(j.dump());
}

std::string DBManager::GetJsonGameData() {
    // Reads the values in memory, not the stored row, so changes not yet saved are included; ""
    // when none are loaded.
    const Data_GameValue* v = GameValue();
    return v ? v->ToJson() : std::string();
}

std::string DBManager::GetBackupData(bool isEncrypt) {
    // Goes first so that the refreshed support row is among the rows copied below.
    SettingsService::get().saveSupportSnapshot(false);
    Data_Backup backup;
    DataBaseScript::GetBackupData(backup);
    backup.gameData = GetJsonGameData();
    const std::string json = backup.ToJson();
    return isEncrypt ? Encrypt(json) : json;
}

std::optional<std::string> DBManager::GetFailBackupData(const std::string& file) {
    SettingsService::get().saveSupportSnapshot(false);
    const auto bytes = snapshot(file.empty() ? UserDbFile() : file);
    // Reached only when neither the copy nor the raw file could be read.
    if (!bytes) return std::nullopt;
    // The file's bytes are binary, which JSON text cannot hold, hence base64: three bytes become
    // four characters. The game values travel beside the file, taken from memory.
    return Encrypt(Data_Failbackup{base64(*bytes), GetJsonGameData()}.ToJson());
}

// Looks for a single row worth sending: first in five tables at once, then in
// EducationStatsDataRecord if that table exists. Five empty tables and no sixth give main 0 and
// hasTable 0, so false; one row in the sixth gives main 0, hasTable 1 and education 1, so true.
bool DBManager::HasFailBackupData(const std::string& file) {
    const std::string path = file.empty() ? UserDbFile() : file;
    if (engine::Files::length(path) <= 0) return false;
    SqliteConnection c;
    std::string error;
    bool answer = true;
    const char* failedAt = nullptr;
    if (!c.open(path, true, error)) {
        failedAt = "open";
    } else {
        int main = 0, hasTable = 0, education = 0;
        // One query for five tables: if one of them is missing the whole query fails, which counts
        // as a failed inspection and ends in true.
        if (!c.query("SELECT EXISTS(SELECT 1 FROM PlotDataRecord) OR EXISTS(SELECT 1 FROM PetDataRecord) OR "
                     "EXISTS(SELECT 1 FROM LearningRecord) OR EXISTS(SELECT 1 FROM StatsDataRecord) OR "
                     "EXISTS(SELECT 1 FROM User)",
                     {}, [&](SqlReader& r) { main = r.Read() ? r.GetInt32(0) : 0; }, error)) {
            failedAt = "query";
        } else if (main != 0) {
            answer = true;
        } else if (!c.query("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                            "'EducationStatsDataRecord'",
                            {}, [&](SqlReader& r) { hasTable = r.Read() ? r.GetInt32(0) : 0; }, error)) {
            failedAt = "query";
        } else if (hasTable == 0) {
            // Looking the table up first matters: selecting from a table that is not there would
            // be an error, and the method would then answer true for a database without rows.
            answer = false;
        } else if (!c.query("SELECT EXISTS(SELECT 1 FROM EducationStatsDataRecord)", {},
                            [&](SqlReader& r) { education = r.Read() ? r.GetInt32(0) : 0; }, error)) {
            failedAt = "query";
        } else {
            answer = education != 0;
        }
    }
    if (failedAt) {
        engine::Log::warning(std::string("[FailBackup] Could not inspect user DB; backup will still be uploaded. ") +
                             "SqliteException");
        // A wrong true costs one upload; a wrong false would leave the learner's data unsent.
        return true;
    }
    return answer;
}
