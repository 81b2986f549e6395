/*
 * Compares the user database with the tables and columns the app expects, adds what is absent, and
 * moves readable rows from a damaged file into a new one. Both jobs walk the list in Tables(), and
 * expected() turns its CREATE statements into column lists by running them in an in-memory
 * database. CheckSchema alters the file in place; SalvageInto opens the damaged file read-only and
 * fills the new one inside a single transaction.
 */
#include "app/core/StoreRepair.h"

#include <sqlite3.h>

#include "app/core/DatabaseSchema.h"
#include "app/core/SqliteConnection.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace {
constexpr const char* kTag = "Store";

struct Column {
    std::string name, type;
};

// Takes the name and type from fields 1 and 2 of SQLite's table_info rows. A table that does not
// exist gives no rows, so an empty result is how CheckSchema recognises a missing one.
std::vector<Column> columnsOf(SqliteConnection& c, const std::string& table) {
    std::vector<Column> out;
    std::string error;
    // Table names are our own constants, never outside text.
    c.query("PRAGMA table_info(" + table + ")", {}, [&](SqlReader& r) {
        while (r.Read()) out.push_back({r.GetString(1), r.GetString(2)});
    }, error);
    return out;
}

// The columns each table should have, read from a template built in memory.
const std::map<std::string, std::vector<Column>>& expected() {
    // Built at the first call and kept for the run. SQLite itself parses the CREATE statements, so
    // a column added to one of them reaches the check and the salvage without a second list to
    // edit.
    static const std::map<std::string, std::vector<Column>> columns = [] {
        std::map<std::string, std::vector<Column>> m;
        SqliteConnection c;
        std::string error;
        if (!c.open(":memory:", false, error)) return m;
        for (const auto& [name, sql] : StoreRepair::Tables()) {
            c.execute(sql, {}, error);
            m[name] = columnsOf(c, name);
        }
        return m;
    }();
    return columns;
}

// Copies the rows of one table one by one, forwards and then backwards, so
// the rows on both sides of a damaged page are kept. Rows changed, or -1 when
// the table cannot be read at all.
int copyRows(sqlite3* from, sqlite3* to, const std::string& table, bool& lost) {
    const auto& cols = expected().at(table);
    std::string names, marks;
    for (const auto& col : cols) {
        names += (names.empty() ? "" : ", ") + col.name;
        marks += marks.empty() ? "?" : ", ?";
    }
    sqlite3_stmt* insert = nullptr;
    // OR IGNORE lets the backward pass meet rows the forward pass has stored: a row that would
    // break a uniqueness rule is skipped and adds 0 to the count.
    const std::string ins = "INSERT OR IGNORE INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    if (sqlite3_prepare_v2(to, ins.c_str(), -1, &insert, nullptr) != SQLITE_OK) return -1;
    int copied = 0;
    bool readAny = false;
    // If rowids 1 to 100 are stored and the page with 41 to 60 is unreadable, ASC stops after 40
    // and DESC brings 100 down to 61, so 80 rows are kept and `lost` is set.
    for (const char* order : {"ASC", "DESC"}) {
        sqlite3_stmt* select = nullptr;
        const std::string sql = "SELECT " + names + " FROM " + table + " ORDER BY rowid " + order;
        if (sqlite3_prepare_v2(from, sql.c_str(), -1, &select, nullptr) != SQLITE_OK) {
            sqlite3_finalize(select);
            lost = true;
            continue;
        }
        readAny = true;
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            for (int i = 0; i < int(cols.size()); ++i) sqlite3_bind_value(insert, i + 1, sqlite3_column_value(select, i));
            if (sqlite3_step(insert) == SQLITE_DONE) copied += sqlite3_changes(to);
            // A statement that has been stepped must be reset before the next row's values can be
            // bound to it.
            sqlite3_reset(insert);
        }
        // An end other than SQLITE_DONE is a read error. The flag stays set even if the other
        // direction then fetches the remaining rows.
        if (rc != SQLITE_DONE) lost = true;
        sqlite3_finalize(select);
        if (rc == SQLITE_DONE) break;  // read whole: no need to come from the other end
    }
    sqlite3_finalize(insert);
    // 0 means the table could be queried but added no row; -1 means neither query could be
    // prepared, which SalvageInto records as damaged with 0 rows kept.
    return readAny ? copied : -1;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& StoreRepair::Tables() {
    static const std::vector<std::pair<std::string, std::string>> tables = {
        {"User", DatabaseSchema::User},
        {"PlotDataRecord", DatabaseSchema::PlotDataRecord},
        {"PetDataRecord", DatabaseSchema::PetDataRecord},
        {"LearningRecord", DatabaseSchema::LearningRecord},
        {"StatsDataRecord", DatabaseSchema::StatsDataRecord},
        {"EducationStatsDataRecord", DatabaseSchema::EducationStatsDataRecord},
        {"GameValue", DatabaseSchema::GameValue},
    };
    return tables;
}

int StoreRepair::Salvage::keptRows() const {
    int n = 0;
    for (const auto& [table, rows] : kept) n += rows;
    return n;
}

std::vector<std::string> StoreRepair::CheckSchema(const std::string& userDbPath) {
    std::vector<std::string> made;
    SqliteConnection c;
    std::string error;
    if (!c.open(userDbPath, false, error, false)) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "schema not checked: " + error);
        return made;
    }
    for (const auto& [table, sql] : Tables()) {
        const auto present = columnsOf(c, table);
        if (present.empty()) {
            if (c.execute(sql, {}, error) >= 0) {
                made.push_back(table);
                engine::Log::tagged(engine::LogLevel::Warning, kTag, "table " + table + " was missing; made again, empty");
            } else {
                engine::Log::tagged(engine::LogLevel::Error, kTag, "table " + table + " is missing and cannot be made: " + error);
            }
            continue;
        }
        for (const Column& want : expected().at(table)) {
            bool found = false;
            for (const Column& have : present) found = found || have.name == want.name;
            if (found) continue;
            // Rows already in the table take the new column's default, so an added INTEGER reads 0
            // in them and a column of another type reads NULL.
            const std::string alter = "ALTER TABLE " + table + " ADD COLUMN " + want.name + " " + want.type +
                                      (want.type == "INTEGER" ? " DEFAULT 0" : "");
            if (c.execute(alter, {}, error) >= 0) {
                made.push_back(table + "." + want.name);
                engine::Log::tagged(engine::LogLevel::Warning, kTag,
                                    "column " + table + "." + want.name + " was missing; made again");
            } else {
                engine::Log::tagged(engine::LogLevel::Error, kTag,
                                    "column " + table + "." + want.name + " cannot be made: " + error);
            }
        }
    }
    return made;
}

StoreRepair::Salvage StoreRepair::SalvageInto(const std::string& damagedPath, const std::string& freshPath) {
    Salvage s;
    // Clears the target first, so rows of an earlier salvage cannot mix with this one.
    engine::Files::remove(freshPath);
    if (!DatabaseSchema::writeUserTemplate(freshPath, s.why)) return s;
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    if (sqlite3_open_v2(damagedPath.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(freshPath.c_str(), &to, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        s.why = "cannot open the databases";
        // A failed open can still leave a handle that has to be closed, and closing a null one
        // does nothing, so both are closed whichever open failed.
        sqlite3_close(from);
        sqlite3_close(to);
        return s;
    }
    // One transaction spans the whole copy: the rows become durable together at COMMIT, and
    // closing the connection without it drops them.
    sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr);
    bool readAny = false;
    for (const auto& [table, sql] : Tables()) {
        // The template need not hold every listed table, so each is created before its rows
        // arrive. The result is not checked, as the table may already be there.
        sqlite3_exec(to, sql.c_str(), nullptr, nullptr, nullptr);
        bool lost = false;
        const int rows = copyRows(from, to, table, lost);
        s.kept[table] = rows < 0 ? 0 : rows;
        s.damaged[table] = lost || rows < 0;
        readAny = readAny || rows >= 0;
    }
    s.ok = readAny && sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!readAny) s.why = "no table can be read";
    else if (!s.ok) s.why = sqlite3_errmsg(to);
    // The error text belongs to the connection, so it had to be copied into `why` before this
    // close.
    sqlite3_close(from);
    sqlite3_close(to);
    return s;
}
