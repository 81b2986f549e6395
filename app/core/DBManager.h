#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/Data_GameValue.h"

struct Data_Backup;

// Holds the game values (seeds and fruit) and the install id, and wraps the
// payload envelope. The values live in the user database's GameValue table,
// so an act's rows and its values commit together (StoreTransaction); the
// install id stays in the preference store. Main thread only.
class DBManager {
public:
    static constexpr const char* kGuidKey = "SECRET_GUID";
    static constexpr const char* kDataKey = "data";
    // Where an unreadable "data" text is kept for recovery.
    static constexpr const char* kCorruptDataKey = "data.corrupt";

    // Store the game values as an envelope instead of plain JSON.
    static inline bool encrypt = false;

    // Install id, crash-reporter id, load and repair of the game values;
    // values an older data folder kept in the preference store move into
    // the user database once.
    static void InitDB();
    // A fresh random id: 32 lower-case hexadecimal digits.
    static std::string NewGuid();
    static std::string GetGUID();
    // The game-value JSON; nullopt when "data" is enciphered and unreadable.
    static std::optional<std::string> Read();
    // Writes the values to the user database, inside the open act if any.
    static void Save();
    // Puts back the values an act started with (its rollback); not saved.
    static void RestoreValues(const Data_GameValue& values);

    static int32_t GetSeed();
    static int32_t IncreaseSeedWithoutSave(int32_t value);
    static int32_t IncreaseSeed(int32_t value);
    static int32_t IncreaseFruitWithoutSave(int32_t value);
    static int32_t IncreaseFruit(int32_t value);
    // -1: the current orchard.
    static int32_t GetFruit(int orchardId);
    static void SetFruit(int orchardId, int32_t value);
    static void ClearAll();
    // Drops the loaded values (tests).
    static void Reset();
    static bool Loaded();
    static Data_GameValue* GameValue();
    // Replaces the values with the given JSON and saves; false (nothing
    // changed) when it is not a game-value record.
    static bool ReplaceGameValue(const std::string& json);

    static int AddUpdatedDataListener(std::function<void()> listener);
    static void RemoveUpdatedDataListener(int id);

    // Restores the six tables and then the game values from a backup record.
    // Nothing changes when any part of it is unusable; false then, with the
    // reason in `error`.
    static bool RestoreData(const Data_Backup& backup, std::string& error);
    // The same from the record's JSON as the cloud returns it.
    static bool RestoreData(const std::string& backupJson, std::string& error);

    // --- payloads for the cloud functions and the spreadsheet web app ---

    static std::string GetContactUs(const std::string& email, const std::string& title, const std::string& content,
                                    const std::string& info, const std::string& numbers);
    static std::string GetErrorReport(const std::string& dbidnew, const std::string& dbid, const std::string& orchard,
                                      const std::string& plot, const std::string& word, const std::string& choice,
                                      const std::string& category, const std::string& description);
    static std::string GetChallengeReport(const std::string& version, const std::string& orchard,
                                          const std::string& word, const std::string& question,
                                          const std::string& options, const std::string& selected);
    static std::string GetOTPData(const std::string& email, const std::string& otp, const std::string& flag = "");
    static std::string GetRestoreOrDeleteData(const std::string& data_key);
    // The backup record's JSON, enciphered when asked.
    static std::string GetBackupData(bool isEncrypt);
    static std::string GetJsonGameData();
    // The enciphered failure backup; nullopt when the database file cannot be read.
    // `path`: the database to send; "" the live user database.
    static std::optional<std::string> GetFailBackupData(const std::string& path = "");
    static bool HasFailBackupData(const std::string& path = "");
    // The user database file the failure backup reads.
    static std::string UserDbFile();

    // The payload envelope under the configured key.
    static std::string Encrypt(std::string_view plain);
    static std::optional<std::string> Decrypt(std::string_view envelope);
};
