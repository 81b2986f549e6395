/*
 * Supplies the SQL runners for both databases and loads the settings kept as text in the User
 * table into GameManager's static fields. A query goes from a runner through ensureOpen, which
 * hands out one of two long-lived static connections, and a failure ends in logFailure.
 * InitializeVariables puts defaults in place, matches the rows to the settings table, lets apply
 * convert them and then repairs the dates. SetLanguage depends on fields from that load, so it has
 * to run after it.
 */
#include "app/core/DataBaseScript.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/core/DatabaseSchema.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "app/orchard/OrchardService.h"
#include "app/settings/SettingsService.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/locale/Localization.h"
#include "engine/locale/Utf8.h"

namespace {

constexpr const char* kTag = "DataBase";

SqliteConnection& contentConnection() {
    static SqliteConnection c;
    return c;
}
SqliteConnection& userConnection() {
    static SqliteConnection c;
    return c;
}

void logFailure(std::string_view sql, const std::string& message) {
    engine::Log::tagged(engine::LogLevel::Error, kTag, sql);
    engine::Log::tagged(engine::LogLevel::Error, kTag, message);
}

// Reuses the connection while it is open on the same path; otherwise it opens again, which is how
// queries recover after CloseConnections. The result points to the static connection passed in, so
// callers must not free it.
SqliteConnection* ensureOpen(SqliteConnection& c, const std::string& path, bool readOnly, std::string& error) {
    if (c.isOpen() && c.path() == path) return &c;
    if (path.empty()) {
        error = "no database path set";
        return nullptr;
    }
    // Never create the user database here: an empty file would stop the
    // start-up from copying the template in.
    if (!c.open(path, readOnly, error, false)) return nullptr;
    return &c;
}

// --- settings load ---

enum class Load { Flag, Int, Real, Text, DateTime, LoginDays, Replace, DoseCount };

// Ties a User key to the static field that receives its value. The field is untyped and apply
// casts by load alone, so load must fit the field's real type or the write goes through a wrong
// pointer.
struct Setting {
    const char* key;
    Load load;
    void* field;
    // Only Load::Int reads this range, both ends included. An Int row without one would clamp each
    // value to 0.
    int lo = 0, hi = 0;
};

// Leaves out untouched on failure. "12" gives 12; "", "12a" and a number too large for int return
// false, the last because from_chars reports it as out of range.
bool parseInt(const std::string& s, int& out) {
    int v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || b == e) return false;
    out = v;
    return true;
}

bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // v != v is true only for NaN, which std::clamp in apply would hand on unchanged. Infinity
    // passes and is clamped there.
    if (end != s.c_str() + s.size() || v != v) return false;
    out = v;
    return true;
}

// "HH:mm" gives that time today; "yyyy/MM/dd HH:mm[:ss]", "yyyy-MM-dd HH:mm[:ss]"
// and "M/d/yyyy h:mm[:ss] [AM|PM]" give that moment; anything else the zero value.
engine::DateTime parseDateTime(const std::string& s) {
    int a = 0, b = 0, c = 0, h = 0, m = 0, sec = 0;
    const engine::DateTime today = StoreClock::localNow().date();
    auto timeOk = [](int hh, int mm, int ss) { return hh >= 0 && hh < 24 && mm >= 0 && mm < 60 && ss >= 0 && ss < 60; };
    int consumed = 0;
    // A bare time must fill the whole text: "18:00" gives two fields and uses 5 of 5 characters.
    // "6:00 PM" uses only 4 of 7, fits no dated pattern below either, and ends as the zero value.
    if (std::sscanf(s.c_str(), "%d:%d%n", &h, &m, &consumed) == 2 && consumed == static_cast<int>(s.size()) &&
        timeOk(h, m, 0)) {
        engine::DateTime t = today;
        t.hour = h;
        t.minute = m;
        return t;
    }
    for (const char* fmt : {"%d/%d/%d %d:%d:%d%n", "%d-%d-%d %d:%d:%d%n", "%d/%d/%d %d:%d%n", "%d-%d-%d %d:%d%n"}) {
        consumed = 0;
        sec = 0;
        // The pattern decides how many pointers sscanf needs; too few would be undefined
        // behaviour. %n is not counted in the result, so a full match gives 6 or 5.
        const bool withSeconds = std::string_view(fmt).find(":%d:%d") != std::string_view::npos;
        const int got = withSeconds ? std::sscanf(s.c_str(), fmt, &a, &b, &c, &h, &m, &sec, &consumed)
                                    : std::sscanf(s.c_str(), fmt, &a, &b, &c, &h, &m, &consumed);
        if (got != (withSeconds ? 6 : 5)) continue;
        std::string rest = engine::utf8::trim(std::string_view(s).substr(static_cast<size_t>(consumed)));
        // 6:05 PM becomes 18:05, while 12:05 PM keeps hour 12. Below, 12:05 AM becomes hour 0.
        if (rest == "PM" || rest == "pm") {
            if (h < 12) h += 12;
        } else if (rest == "AM" || rest == "am") {
            if (h == 12) h = 0;
        } else if (!rest.empty()) {
            continue;
        }
        // No month or day exceeds 31, so a larger first number has to be the year. Otherwise the
        // text runs month, day, year and is rearranged for DateTime.
        engine::DateTime t = a > 31 ? engine::DateTime{a, b, c, h, m, sec} : engine::DateTime{c, a, b, h, m, sec};
        // sscanf accepts month 13 or hour 25, so ranges are checked here, after the AM/PM shift.
        if (t.valid() && timeOk(h, m, sec)) return t;
    }
    return engine::DateTime{};
}

std::vector<Setting> settingsTable() {
    using G = GameManager;
    return {
        {"challengeMusic", Load::Flag, &G::challengeMusic},
        {"courseMusic", Load::Flag, &G::courseMusic},
        {"openMusic", Load::Flag, &G::openMusic},
        {"volumeMusic", Load::Real, &G::volume_music},
        {"openAmbient", Load::Flag, &G::openAmbient},
        {"volumeAmbient", Load::Real, &G::volume_ambient},
        {"volumeSoundEffect", Load::Real, &G::volume_soundEffect},
        {"volumeVoice", Load::Real, &G::volume_voice},
        {"openSoundEffect", Load::Flag, &G::openSoundEffect},
        // All four interface languages are stored by the first run, so all four load.
        {"language", Load::Int, &G::language, 0, 3},
        {"languageCode", Load::Text, &G::languageCode},
        {"pronounce", Load::Int, &G::pronounce, 0, 1},
        {"phonetic", Load::Int, &G::phonetic, 0, 1},
        {"sentenceSpeed", Load::Int, &G::sentenceSpeed, 0, 1},
        {"startDate", Load::Text, &G::startDate},
        {"loginRewardDate", Load::Text, &G::loginRewardDate},
        {"reclaimRewardDate", Load::Text, &G::reclaimRewardDate},
        {"checkinReclaimDoseCount", Load::DoseCount, &G::checkinReclaimDoseCount},
        {"lastShowReclaimCheckinDate", Load::Int, &G::lastShowReclaimCheckinDate, 0, 22221212},
        {"loginDays", Load::LoginDays, &G::loginDays},
        {"orchardSceneBG", Load::Replace, &G::orchardSceneBG},
        {"orchardSceneBGM", Load::Replace, &G::orchardSceneBGM},
        {"startOrchardID", Load::Int, &G::startOrchardID, 0, 14},
        {"loginReminderDate", Load::Int, &G::loginReminderDate, 0, 22221212},
        {"playEn", Load::Flag, &G::playEn},
        {"playLoc", Load::Flag, &G::playLoc},
        {"playEnSentence", Load::Flag, &G::playEnSentence},
        {"playLocSentence", Load::Flag, &G::playLocSentence},
        {"playEnSlow", Load::Flag, &G::playEnSlow},
        {"playLocFirst", Load::Flag, &G::playLocFirst},
        {"playEnTwice", Load::Flag, &G::playEnTwice},
        {"playAllTwice", Load::Flag, &G::playAllTwice},
        {"playIntervalLong", Load::Flag, &G::playIntervalLong},
        {"playLoop", Load::Flag, &G::playLoop},
        {"hasShowTurtleIntro", Load::Flag, &G::hasShowTurtleIntro},
        {"hasShowStartIntro", Load::Flag, &G::hasShowStartIntro},
        {"hasShowOrchardQuiz", Load::Flag, &G::hasShowOrchardQuiz},
        {"hasShowEverGreenIntro", Load::Flag, &G::hasShowEverGreenIntro},
        {"hasShowNoSyncIntro", Load::Flag, &G::hasShowNoSyncIntro},
        {"hasShowUserDataSurvey", Load::Flag, &G::hasShowUserDataSurvey},
        {"hasFinishUserDataSurvey", Load::Flag, &G::hasFinishUserDataSurvey},
        {"hasSentUserDataSurvey_uuid", Load::Flag, &G::hasSentUserDataSurvey_uuid},
        {"hasSentUserDataSurvey_email", Load::Flag, &G::hasSentUserDataSurvey_email},
        {"openNotification", Load::Flag, &G::openNotification},
        {"timeNotification", Load::DateTime, &G::timeNotification},
        {"openRealtimeNotification", Load::Flag, &G::openRealtimeNotification},
        {"dataSurvey_0", Load::Int, &G::dataSurvey_0, 0, 100},
        {"dataSurvey_1", Load::Int, &G::dataSurvey_1, 0, 100},
        {"rateShowCount", Load::Int, &G::rateShowCount, 0, 3},
        {"newsVersion", Load::Int, &G::newsVersion, 0, 9999999},
    };
}

// Unreadable text is not skipped: it overwrites the default with false for a flag, 0 for a volume
// or lo for a ranged number. A missing row keeps what resetSettings put there. A volume is thus
// 0.5 with no row but 0 with the text "loud".
void apply(const Setting& s, const std::string& value) {
    switch (s.load) {
        case Load::Flag: *static_cast<bool*>(s.field) = value == "1"; break;
        case Load::Int: {
            // With the range 0 to 3 of language, "2" loads as 2, "7" as 3, and both "-4" and "ja"
            // as 0.
            int v = s.lo;
            if (!parseInt(value, v)) v = s.lo;
            *static_cast<int*>(s.field) = std::clamp(v, s.lo, s.hi);
            break;
        }
        case Load::Real: {
            float v = 0;
            if (!parseFloat(value, v)) v = 0;
            *static_cast<float*>(s.field) = std::clamp(v, 0.0f, 1.0f);
            break;
        }
        case Load::Text:
        case Load::Replace: *static_cast<std::string*>(s.field) = value; break;
        case Load::DateTime: *static_cast<engine::DateTime*>(s.field) = parseDateTime(value); break;
        // Appends, so several loginDays rows are joined in the order read. resetSettings has to
        // clear the field first, or a second load would double the text.
        case Load::LoginDays: static_cast<std::string*>(s.field)->append(value); break;
        case Load::DoseCount: {
            int v = 0;
            if (!parseInt(value, v)) v = 0;
            // The number is taken without a range. The flag lets a stored 0 be told apart from no
            // row at all, and it is set for unreadable text too. s.field is not used here.
            GameManager::checkinReclaimDoseCount = v;
            GameManager::checkinReclaimDoseCountLoaded = true;
            break;
        }
    }
}

void resetSettings() {
    using G = GameManager;
    G::challengeMusic = G::courseMusic = G::openMusic = true;
    G::volume_music = G::volume_ambient = G::volume_soundEffect = G::volume_voice = 0.5f;
    G::openAmbient = G::openSoundEffect = true;
    G::language = 0;
    G::languageCode.clear();
    G::pronounce = G::phonetic = G::sentenceSpeed = 0;
    G::loginRewardDate.clear();
    G::reclaimRewardDate.clear();
    G::checkinReclaimDoseCount = 0;
    G::checkinReclaimDoseCountLoaded = false;
    G::lastShowReclaimCheckinDate = 0;
    G::loginDays = std::string();
    G::orchardSceneBG = G::orchardSceneBGM = "000000000000000";
    G::loginReminderDate = 0;
    G::playEn = true;
    G::playLoc = G::playEnSentence = G::playLocSentence = false;
    G::playEnSlow = G::playLocFirst = G::playEnTwice = G::playAllTwice = G::playIntervalLong = G::playLoop = false;
    G::hasShowTurtleIntro = G::hasShowStartIntro = G::hasShowOrchardQuiz = G::hasShowEverGreenIntro =
        G::hasShowNoSyncIntro = false;
    G::hasShowUserDataSurvey = G::hasFinishUserDataSurvey = G::hasSentUserDataSurvey_uuid =
        G::hasSentUserDataSurvey_email = false;
    G::openNotification = true;
    G::timeNotification = parseDateTime("18:00");
    G::openRealtimeNotification = false;
    // After a load, -1 means that no row was read, because apply clamps stored numbers to 0 to
    // 100.
    G::dataSurvey_0 = G::dataSurvey_1 = -1;
    G::rateShowCount = 0;
}

// changes() gives the row count of the UPDATE just before it on the same connection, so no other
// write may come between. For a stored key it is above 0 and the SELECT yields nothing; for a new
// key it is 0 and the row is inserted. The arguments follow the ? marks across both statements.
void saveOne(const std::string& key, const std::string& value, bool mirror) {
    // Update, else insert, as one write.
    DataBaseScript::sqlLiteActionTransNonQuery(
        "UPDATE User SET value = ? WHERE key = ?; INSERT INTO User SELECT ?, ? WHERE changes() = 0;",
        {value, key, key, value});
    if (mirror && GameManager::CanMirror())
        GameManager::RT_Data_Backup.PutUserValue(key, value);
}

}  // namespace

void DataBaseScript::CloseConnections() {
    contentConnection().close();
    userConnection().close();
}

void DataBaseScript::sqlLiteActionDirect(std::string_view sql, const MethodOneDelegate& returnFunction) {
    sqlLiteActionDirect(sql, {}, returnFunction);
}

// When the connection cannot be opened, returnFunction is never called, so variables it was to
// fill keep the values the caller gave them.
void DataBaseScript::sqlLiteActionDirect(std::string_view sql, const SqlArgs& args,
                                         const MethodOneDelegate& returnFunction) {
    std::string error;
    SqliteConnection* c = ensureOpen(contentConnection(), ContentdbPath, true, error);
    if (!c || !c->query(sql, args, returnFunction, error)) logFailure(sql, error);
}

void DataBaseScript::sqlLiteActionTrans(std::string_view sql, const MethodOneDelegate& returnFunction) {
    sqlLiteActionTrans(sql, {}, returnFunction);
}

void DataBaseScript::sqlLiteActionTrans(std::string_view sql, const SqlArgs& args,
                                        const MethodOneDelegate& returnFunction) {
    std::string error;
    SqliteConnection* c = ensureOpen(userConnection(), UserdbPath, false, error);
    if (!c || !c->query(sql, args, returnFunction, error)) logFailure(sql, error);
}

// 0 is a success that touched no row, so callers test for a result below 0. Without a connection
// nothing runs and the result is -1.
int DataBaseScript::sqlLiteActionTransNonQuery(std::string_view sql, const SqlArgs& args) {
    std::string error;
    SqliteConnection* c = ensureOpen(userConnection(), UserdbPath, false, error);
    const int changed = c ? c->execute(sql, args, error) : -1;
    if (changed < 0) logFailure(sql, error);
    return changed;
}

SqliteConnection* DataBaseScript::UserConnection() {
    std::string error;
    SqliteConnection* c = ensureOpen(userConnection(), UserdbPath, false, error);
    if (!c) logFailure("open " + UserdbPath, error);
    return c;
}

// Outside the loading start, saving loginDays also stores the current checkinStreak with the same
// mirror choice, as a second, separate write.
void DataBaseScript::SaveUserValue(const std::string& key, const std::string& value, bool includeInRealtimeBackup) {
    saveOne(key, value, includeInRealtimeBackup);
    if (key == "loginDays" && !OrchardService::get().isLoadingStart())
        saveOne("checkinStreak", SettingsService::get().checkinStreak(), includeInRealtimeBackup);
}

// The schema statement has to come first, since ALTER TABLE fails on a table that does not exist.
// The column check then completes a table that has fewer columns.
void DataBaseScript::CreateEducationStats() {
    sqlLiteActionTransNonQuery(DatabaseSchema::EducationStatsDataRecord);
    CheckAndAddMissingColumns();
}

// Adds only columns the table lacks, so running it again changes nothing. DEFAULT 0 makes existing
// rows read as 0 in a new column, and one failed column does not stop the next.
void DataBaseScript::CheckAndAddMissingColumns() {
    std::vector<std::string> present;
    sqlLiteActionTrans("PRAGMA table_info(EducationStatsDataRecord)", [&](SqlReader& r) {
        while (r.Read()) present.push_back(r.GetString(1));
    });
    for (const char* name : DatabaseSchema::EducationStatsColumns) {
        if (std::find(present.begin(), present.end(), name) != present.end()) continue;
        engine::Log::tagged(engine::LogLevel::Info, kTag, std::string("添加缺失的列: ") + name);
        // The names are our own constants, never outside text.
        const std::string sql =
            std::string("ALTER TABLE EducationStatsDataRecord ADD COLUMN ") + name + " INTEGER DEFAULT 0;";
        if (sqlLiteActionTransNonQuery(sql) < 0)
            engine::Log::tagged(engine::LogLevel::Error, kTag, std::string("无法添加列 ") + name + ": ALTER TABLE failed");
    }
}

std::string DataBaseScript::FirstOfThisMonth() {
    engine::DateTime d = StoreClock::localNow().date();
    d.day = 1;
    return GameManager::FormatDayText(d);
}

void DataBaseScript::InitializeVariables() {
    resetSettings();
    static const std::vector<Setting> table = settingsTable();
    sqlLiteActionTrans("SELECT key, value FROM User", [&](SqlReader& r) {
        while (r.Read()) {
            const std::string key = engine::utf8::trim(r.GetString(0));
            const std::string value = engine::utf8::trim(r.GetString(1));
            for (const Setting& s : table) {
                if (key == s.key) {
                    apply(s, value);
                    break;
                }
            }
        }
    });
    // The month's first day is saved at once, so later runs read the same date. Text that
    // ParseDayText cannot read enters neither branch and is kept as it is.
    if (GameManager::startDate.empty()) {
        GameManager::startDate = FirstOfThisMonth();
        SaveUserValue("startDate", GameManager::startDate, true);
    } else if (const auto start = GameManager::ParseDayText(GameManager::startDate);
               start && start->date() > StoreClock::localNow().date()) {
        // Stored while the device clock ran ahead: no study day could be
        // marked until that date came. Days after today hold nothing yet.
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            "start date " + GameManager::startDate + " lies after today; moved back to " +
                                FirstOfThisMonth());
        // Has to follow the warning, which still prints the old date.
        GameManager::startDate = FirstOfThisMonth();
        GameManager::loginDays.clear();
        SaveUserValue("startDate", GameManager::startDate, true);
        SaveUserValue("loginDays", GameManager::loginDays, true);
    }
    // 0 covers a missing row, unreadable text and a stored 0 or less, since apply turns these into
    // the range's low end.
    if (GameManager::loginReminderDate == 0) {
        GameManager::loginReminderDate = StoreClock::todayId();
        SaveUserValue("loginReminderDate", std::to_string(GameManager::loginReminderDate), true);
    }
    GameManager::CheckLoginDays();
}

// The stored code wins; without one, the stored index decides if hasShowStartIntro is set, else
// the system language. The last two save the code, so the next start takes the first branch.
void DataBaseScript::SetLanguage() {
    using G = GameManager;
    if (!G::languageCode.empty()) {
        engine::Localization::setCurrentLanguage(G::languageCode);
        return;
    }
    if (G::hasShowStartIntro) {
        // The stored language index keeps all four interface languages.
        static const char* const codes[] = {"zh-TW", "zh", "ja", "ko"};
        // The position in codes is the language index and must match the switch below: 0 zh-TW, 1
        // zh, 2 ja, 3 ko. The clamp keeps it inside the array.
        G::languageCode = codes[std::clamp(G::language, 0, 3)];
        engine::Localization::setCurrentLanguage(G::languageCode);
        SaveUserValue("languageCode", G::languageCode, true);
        return;
    }
    switch (engine::SystemInfo::language()) {
        case engine::SystemLanguage::Japanese: G::languageCode = "ja"; G::language = 2; break;
        case engine::SystemLanguage::Korean: G::languageCode = "ko"; G::language = 3; break;
        case engine::SystemLanguage::ChineseSimplified: G::languageCode = "zh"; G::language = 1; break;
        default: G::languageCode = "zh-TW"; G::language = 0; break;
    }
    engine::Localization::setCurrentLanguage(G::languageCode);
    SaveUserValue("languageCode", G::languageCode, true);
    SaveUserValue("language", std::to_string(G::language), true);
}
