/*
 * Holds the SQL text that creates each table and builds the empty user database file from it. The
 * texts end in a semicolon, so a script is simply several of them joined. EducationStatsDataRecord
 * and GameValue are in neither script and have to be run separately. writeUserTemplate runs the
 * user script in memory, then writes the resulting database image to disk.
 */
#include "app/core/DatabaseSchema.h"

#include <sqlite3.h>

#include "engine/storage/Files.h"

// IF NOT EXISTS leaves a table that is already there untouched, even when its columns differ from
// this text, so editing the text alone does not change existing databases.
const char* const DatabaseSchema::EnglishContentNew =
    "CREATE TABLE IF NOT EXISTS EnglishContentNew (id INTEGER PRIMARY KEY, word TEXT NOT NULL DEFAULT '', "
    "ipa_uk TEXT NOT NULL DEFAULT '', ipa_us TEXT NOT NULL DEFAULT '', kk TEXT NOT NULL DEFAULT '', "
    "pos TEXT NOT NULL DEFAULT '', sentence TEXT NOT NULL DEFAULT '', verb_status TEXT NOT NULL DEFAULT '');";
const char* const DatabaseSchema::MappingTable =
    "CREATE TABLE IF NOT EXISTS MappingTable (id INTEGER PRIMARY KEY, mapping_id INTEGER, orchard_id INTEGER);";
const char* const DatabaseSchema::SentenceBlank =
    "CREATE TABLE IF NOT EXISTS SentenceBlank (id INTEGER PRIMARY KEY, error_id0 INTEGER, error_text0 TEXT, "
    "error_id1 INTEGER, error_text1 TEXT, error_id2 INTEGER, error_text2 TEXT, error_id3 INTEGER, "
    "error_text3 TEXT);";

const char* const DatabaseSchema::User = "CREATE TABLE IF NOT EXISTS User (key TEXT, value TEXT);";
const char* const DatabaseSchema::PlotDataRecord =
    "CREATE TABLE IF NOT EXISTS PlotDataRecord (db_id INTEGER PRIMARY KEY, plot_id INTEGER, status INTEGER, "
    "level INTEGER, next_water_timestamp INTEGER, next_fruit_timestamp INTEGER, has_fruit INTEGER, "
    "speed_up INTEGER, fruit_show_timestamp INTEGER);";
const char* const DatabaseSchema::PetDataRecord =
    "CREATE TABLE IF NOT EXISTS PetDataRecord (db_id INTEGER PRIMARY KEY, satiety_val INTEGER, "
    "reduce_timestamp INTEGER, play_num INTEGER, play_timestamp INTEGER, content TEXT, "
    "content_timestamp INTEGER);";
const char* const DatabaseSchema::LearningRecord =
    "CREATE TABLE IF NOT EXISTS LearningRecord (id INTEGER PRIMARY KEY, is_toggled INTEGER, "
    "correct_answer INTEGER, incorrect_answer INTEGER, unsure_answer INTEGER, learn_time INTEGER);";
// date_id is the key, so there is one row per day. The nine columns stand in the order of the
// fields of Data_Stats.
const char* const DatabaseSchema::StatsDataRecord =
    "CREATE TABLE IF NOT EXISTS StatsDataRecord (date_id INTEGER PRIMARY KEY, seed_count INTEGER, "
    "water_count INTEGER, review_count INTEGER, blue_count INTEGER, session_num INTEGER, correct_num INTEGER, "
    "incorrect_num INTEGER, unsure_num INTEGER);";
// The key is the pair of day and orchard, so one day can have a row for each orchard.
const char* const DatabaseSchema::EducationStatsDataRecord =
    "CREATE TABLE IF NOT EXISTS EducationStatsDataRecord (date_id INTEGER, orchard_id INTEGER, "
    "seed_count INTEGER, water_count INTEGER, review_count INTEGER, blue_count INTEGER, session_num INTEGER, "
    "correct_num INTEGER, incorrect_num INTEGER, unsure_num INTEGER, plot_yellow_count INTEGER, "
    "plot_green_count INTEGER, plot_brown_count INTEGER, plot_blue_count INTEGER, fruit_count INTEGER, "
    "word_amount INTEGER, PRIMARY KEY (date_id, orchard_id));";

// The key is unique here: a second plain INSERT of the same key fails instead of adding a row.
const char* const DatabaseSchema::GameValue =
    "CREATE TABLE IF NOT EXISTS GameValue (key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// Repeats the columns of EducationStatsDataRecord in the same order. A column added there needs
// its name here and a larger array size in the header.
const std::array<const char*, 16> DatabaseSchema::EducationStatsColumns = {
    "date_id",          "orchard_id",       "seed_count",      "water_count",
    "review_count",     "blue_count",       "session_num",     "correct_num",
    "incorrect_num",    "unsure_num",       "plot_yellow_count", "plot_green_count",
    "plot_brown_count", "plot_blue_count",  "fruit_count",     "word_amount"};

std::string DatabaseSchema::contentScript() {
    // The first operand is turned into a std::string because two C strings cannot be joined with
    // +.
    return std::string(EnglishContentNew) + MappingTable + SentenceBlank;
}

std::string DatabaseSchema::userTemplateScript() {
    return std::string(User) + PlotDataRecord + PetDataRecord + LearningRecord + StatsDataRecord;
}

bool DatabaseSchema::writeUserTemplate(const std::string& path, std::string& error) {
    // Built in memory and serialised, so the file is written in one piece and
    // carries no WAL side files.
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        error = "cannot open an in-memory database";
        // A failed open can still leave a handle that has to be closed; closing a null one does
        // nothing.
        sqlite3_close(db);
        return false;
    }
    char* msg = nullptr;
    const std::string script = userTemplateScript();
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        // SQLite allocates the message, hence sqlite3_free below, and it can be null.
        error = msg ? msg : "schema failed";
        sqlite3_free(msg);
        sqlite3_close(db);
        return false;
    }
    sqlite3_int64 size = 0;
    // With flags 0 this returns a separate copy of the database image, which the caller must free,
    // or null on failure.
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    bool ok = bytes != nullptr;
    if (ok) {
        // The view points into `bytes` without copying, so the buffer is freed only after the
        // write.
        ok = engine::Files::writeAtomically(
            path, std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)));
        if (!ok) error = "cannot write " + path;
    } else {
        error = "cannot serialise the template";
    }
    sqlite3_free(bytes);
    sqlite3_close(db);
    return ok;
}
