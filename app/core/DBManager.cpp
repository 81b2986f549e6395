/*
 * Keeps the game values in memory as one optional record and mirrors them as JSON text in a row of
 * the user database. InitDB() has to fill the record first: until then the getters answer 0 and
 * the changing methods, apart from ReplaceGameValue(), do nothing. A change edits the record, then
 * Save() writes the whole of it and calls the listeners; the WithoutSave variants leave that last
 * step to the caller. ClearAll() and Reset() empty the record again.
 */
#include "app/core/DBManager.h"

#include <map>
#include <random>

#include "app/cloud/CloudService.h"
#include "app/core/DataBaseScript.h"
#include "app/core/DatabaseSchema.h"
#include "app/core/Data_Plot.h"
#include "app/core/StoreTransaction.h"
#include "app/core/PayloadCipher.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace {

constexpr const char* kTag = "DBManager";

// values is empty before InitDB() and after Reset() or ClearAll(); the listeners outlive both.
// nextListener only grows, so a removed id is not given out again.
struct State {
    std::optional<Data_GameValue> values;
    std::map<int, std::function<void()>> listeners;
    int nextListener = 1;
};
State& state() {
    static State s;
    return s;
}

std::string newGuid() {
    std::random_device rd;
    std::uniform_int_distribution<int> hex(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) id.push_back("0123456789abcdef"[hex(rd)]);
    return id;
}

int32_t nonNegative(int32_t v) { return v < 0 ? 0 : v; }

void notifyListeners() {
    // A copy, so that a listener may add or remove listeners while the loop runs; one removed
    // during the round is still called in it.
    const auto listeners = state().listeners;
    for (const auto& [id, fn] : listeners)
        if (fn) fn();
}

}  // namespace

namespace {

// The stored "data" text of the user database's GameValue table; nullopt
// when it has no row (or the table cannot be read, logged).
std::optional<std::string> storedRow(const char* key) {
    std::optional<std::string> text;
    DataBaseScript::sqlLiteActionTrans("SELECT value FROM GameValue WHERE key = ?", {std::string(key)},
                                       [&](SqlReader& r) {
                                           if (r.Read()) text = r.GetString(0);
                                       });
    return text;
}

bool writeRow(const char* key, const std::string& text) {
    return DataBaseScript::sqlLiteActionTransNonQuery("INSERT OR REPLACE INTO GameValue VALUES (?, ?);",
                                                      {std::string(key), text}) >= 0;
}

// Empty text, text that cannot be deciphered and JSON that is no game-value record all give
// nullopt; InitDB() tells the empty case apart by looking at the text itself.
std::optional<Data_GameValue> parseStored(const std::string& stored) {
    if (stored.empty()) return std::nullopt;
    const std::optional<std::string> json = DBManager::encrypt ? DBManager::Decrypt(stored) : stored;
    if (!json || json->empty()) return std::nullopt;
    return Data_GameValue::FromJson(*json);
}

}  // namespace

void DBManager::InitDB() {
    if (!engine::Preferences::hasKey(kGuidKey)) engine::Preferences::setString(kGuidKey, NewGuid());
    CloudService::get().setCrashReportUser(GetGUID());
    // The table must exist before storedRow() reads it on a first start.
    DataBaseScript::sqlLiteActionTransNonQuery(DatabaseSchema::GameValue);

    std::optional<Data_GameValue> loaded;
    StoreTransaction act("load game values");
    // A row in the database wins: the preference store is looked at only when there is none. An
    // empty text in the row counts as a new start and is not kept as corrupt.
    if (const auto stored = storedRow(kDataKey)) {
        loaded = parseStored(*stored);
        if (!loaded && !stored->empty()) {
            // Kept for recovery; the learner starts from a new record instead
            // of failing every start.
            engine::Log::tagged(engine::LogLevel::Error, kTag,
                                "Stored game data is unreadable; kept under \"data.corrupt\" and reset.");
            writeRow(kCorruptDataKey, *stored);
        }
    } else if (engine::Preferences::hasKey(kDataKey)) {
        // An older data folder kept the values in the preference store.
        const std::string stored = engine::Preferences::getString(kDataKey);
        loaded = parseStored(stored);
        if (loaded) {
            engine::Log::tagged(engine::LogLevel::Info, kTag, "Game values moved from the preference store into the user database.");
        } else if (!stored.empty()) {
            engine::Log::tagged(engine::LogLevel::Error, kTag,
                                "Stored game data is unreadable; kept under \"data.corrupt\" and reset.");
            writeRow(kCorruptDataKey, stored);
        }
    }
    state().values = loaded ? *loaded : Data_GameValue{};
    // Checked before the first Save(), which also puts moved or new values into the row this act
    // commits.
    state().values->CheckValue();
    Save();
    // A failed commit leaves the preference copy in place, so the next start can move it again.
    if (!act.commit()) return;
    // Only once the database holds them do they leave the preference store.
    if (engine::Preferences::hasKey(kDataKey)) {
        engine::Preferences::deleteKey(kDataKey);
        engine::Preferences::save();
    }
}

std::string DBManager::NewGuid() { return newGuid(); }

std::string DBManager::GetGUID() { return engine::Preferences::getString(kGuidKey); }

std::optional<std::string> DBManager::Read() {
    const std::string stored = storedRow(kDataKey).value_or("");
    if (!encrypt || stored.empty()) return stored;
    return Decrypt(stored);
}

void DBManager::Save() {
    if (!state().values) return;
    const std::string json = state().values->ToJson();
    if (!writeRow(kDataKey, encrypt ? Encrypt(json) : json))
        engine::Log::tagged(engine::LogLevel::Error, kTag, "Game values not stored.");
    // Runs after a failed write too, since the getters read the values in memory, not the row.
    notifyListeners();
}

void DBManager::RestoreValues(const Data_GameValue& values) {
    if (!state().values) return;
    state().values = values;
    notifyListeners();
}

int32_t DBManager::GetSeed() { return state().values ? state().values->Currency.seed : 0; }

int32_t DBManager::IncreaseSeedWithoutSave(int32_t value) {
    if (!state().values) return 0;
    // Only the returned number is held at zero or above here; the record itself decides what it
    // stores.
    return nonNegative(state().values->IncreaseSeed(value));
}

int32_t DBManager::IncreaseSeed(int32_t value) {
    const int32_t r = IncreaseSeedWithoutSave(value);
    Save();
    return r;
}

int32_t DBManager::IncreaseFruitWithoutSave(int32_t value) {
    if (!state().values) return 0;
    int32_t result = 0;
    if (!state().values->IncreaseFruit(Data_Plot::orchard_id, value, result)) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            "Fruit change ignored: no orchard is loaded (orchard id " +
                                std::to_string(Data_Plot::orchard_id) + ").");
        return 0;
    }
    return nonNegative(result);
}

int32_t DBManager::IncreaseFruit(int32_t value) {
    const int32_t r = IncreaseFruitWithoutSave(value);
    Save();
    return r;
}

int32_t DBManager::GetFruit(int orchardId) {
    // -1 is replaced before the range check, so a current orchard id that is itself out of range
    // still ends in the warning and 0. With 3 entries, ids 0 to 2 pass.
    if (orchardId == -1) orchardId = Data_Plot::orchard_id;
    if (!state().values) {
        engine::Log::warning("[DBManager] Fruit data was requested before game data was initialized.");
        return 0;
    }
    const auto& fruit = state().values->Currency.fruit;
    if (orchardId < 0 || static_cast<size_t>(orchardId) >= fruit.size()) {
        engine::Log::warning("[DBManager] Fruit data was requested with an invalid orchard id: " +
                             std::to_string(orchardId) + ".");
        return 0;
    }
    return fruit[static_cast<size_t>(orchardId)];
}

void DBManager::SetFruit(int orchardId, int32_t value) {
    if (!state().values) return;
    auto& fruit = state().values->Currency.fruit;
    if (orchardId < 0 || static_cast<size_t>(orchardId) >= fruit.size()) return;
    fruit[static_cast<size_t>(orchardId)] = Data_Currency::Add(value, 0);
    Save();
}

void DBManager::ClearAll() {
    engine::Preferences::deleteAll();
    engine::Preferences::save();
    // Takes every row, "data.corrupt" included. The install id went with the preferences, so
    // InitDB() must run again before further use.
    DataBaseScript::sqlLiteActionTransNonQuery("DELETE FROM GameValue;");
    state().values.reset();
}

void DBManager::Reset() { state().values.reset(); }

bool DBManager::Loaded() { return state().values.has_value(); }

// Points into the shared record: Reset() and ClearAll() leave the pointer dangling, and a change
// made through it reaches the row and the listeners only with a Save().
Data_GameValue* DBManager::GameValue() { return state().values ? &*state().values : nullptr; }

bool DBManager::ReplaceGameValue(const std::string& json) {
    auto v = Data_GameValue::FromJson(json);
    if (!v) return false;
    v->CheckValue();
    state().values = *v;
    Save();
    return true;
}

int DBManager::AddUpdatedDataListener(std::function<void()> listener) {
    const int id = state().nextListener++;
    state().listeners[id] = std::move(listener);
    return id;
}

void DBManager::RemoveUpdatedDataListener(int id) { state().listeners.erase(id); }

// Encrypt() and Decrypt() ask for the configured key at each call, so a text can be read back only
// while the same key is configured.
std::string DBManager::Encrypt(std::string_view plain) {
    return PayloadCipher::encrypt(plain, PayloadCipher::configuredKey());
}

std::optional<std::string> DBManager::Decrypt(std::string_view envelope) {
    return PayloadCipher::decrypt(envelope, PayloadCipher::configuredKey());
}
