// Backup, delete and restore of the six user tables.
#include "app/core/DataBaseScript.h"
#include "app/core/DatabaseSchema.h"
#include "app/core/Data_Backup.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kTag = "DataBase";
constexpr const char* kDeleteAll =
    "DELETE FROM PlotDataRecord; DELETE FROM PetDataRecord; DELETE FROM LearningRecord; "
    "DELETE FROM StatsDataRecord; DELETE FROM User; DELETE FROM EducationStatsDataRecord;";

// Cuts a flat list into rows of width values, ready to bind. With width 9, 18 numbers give two
// rows, items 0 to 8 and 9 to 17; with 20 numbers the last two are left out. width must not be 0.
template <class T>
std::vector<SqlArgs> rowsOf(const std::vector<T>& list, size_t width) {
    std::vector<SqlArgs> rows;
    rows.reserve(list.size() / width);
    for (size_t i = 0; i + width <= list.size(); i += width) {
        SqlArgs row;
        row.reserve(width);
        for (size_t k = 0; k < width; ++k) {
            if constexpr (std::is_same_v<T, std::string>)
                row.emplace_back(list[i + k]);
            else
                row.emplace_back(static_cast<int64_t>(list[i + k]));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Pet rows keep their numbers as integers and the content as text.
std::vector<SqlArgs> petRows(const std::vector<std::string>& list) {
    std::vector<SqlArgs> rows;
    for (size_t i = 0; i + Data_Backup::kPetWidth <= list.size(); i += Data_Backup::kPetWidth) {
        SqlArgs row;
        for (size_t k = 0; k < Data_Backup::kPetWidth; ++k) {
            // Position 5 is the text column. std::stoll throws on text that does not start with a
            // number, so the other positions must hold numbers.
            if (k == 5)
                row.emplace_back(list[i + k]);
            else
                row.emplace_back(static_cast<int64_t>(std::stoll(list[i + k])));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

// Flattens each table in column order, the layout the INSERT statements of RestoreData expect, so
// the column counts here and there must stay equal. It appends, so a record that already holds
// rows keeps them.
void DataBaseScript::GetBackupData(Data_Backup& b) {
    sqlLiteActionTrans("SELECT * FROM PlotDataRecord", [&](SqlReader& r) {
        while (r.Read())
            for (int i = 0; i < 9; ++i) b.PlotDataRecord.push_back(r.GetInt64(i));
    });
    sqlLiteActionTrans("SELECT * FROM PetDataRecord", [&](SqlReader& r) {
        while (r.Read())
            for (int i = 0; i < 7; ++i) b.PetDataRecord.push_back(i == 5 ? r.GetString(i) : std::to_string(r.GetInt64(i)));
    });
    sqlLiteActionTrans("SELECT * FROM LearningRecord", [&](SqlReader& r) {
        while (r.Read())
            for (int i = 0; i < 6; ++i) b.LearningRecord.push_back(r.GetInt64(i));
    });
    sqlLiteActionTrans("SELECT * FROM StatsDataRecord", [&](SqlReader& r) {
        while (r.Read())
            for (int i = 0; i < 9; ++i) b.StatsDataRecord.push_back(r.GetInt32(i));
    });
    sqlLiteActionTrans("SELECT key, value FROM User", [&](SqlReader& r) {
        while (r.Read()) {
            b.User.push_back(r.GetString(0));
            b.User.push_back(r.GetString(1));
        }
    });
    sqlLiteActionTrans("SELECT * FROM EducationStatsDataRecord", [&](SqlReader& r) {
        while (r.Read()) {
            std::array<int32_t, 16> row{};
            for (int i = 0; i < 16; ++i) row[static_cast<size_t>(i)] = r.GetInt32(i);
            b.educationStats.push_back(Data_EducationStats::FromRow(row));
        }
    });
}

bool DataBaseScript::DeleteData() {
    // The statistics table may be missing in a copy that never started.
    sqlLiteActionTransNonQuery(DatabaseSchema::EducationStatsDataRecord);
    // Deleting from empty tables changes 0 rows and still counts as success.
    return sqlLiteActionTransNonQuery(kDeleteAll) >= 0;
}

// Writes only the tables; settings already held in GameManager stay until InitializeVariables
// reads them again.
bool DataBaseScript::RestoreData(const Data_Backup& backup, std::string& error) {
    if (!backup.Validate(error)) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "restore refused: " + error);
        return false;
    }
    SqliteConnection* c = UserConnection();
    if (!c) {
        error = "user database cannot be opened";
        return false;
    }
    // Runs before the savepoint, because the delete and insert statements need this table to
    // exist. It is not undone if the restore fails.
    sqlLiteActionTransNonQuery(DatabaseSchema::EducationStatsDataRecord);
    std::vector<SqlArgs> education;
    for (const auto& e : backup.educationStats) {
        SqlArgs row;
        for (int32_t v : e.Row()) row.emplace_back(int64_t{v});
        education.push_back(std::move(row));
    }
    struct Step {
        const char* sql;
        std::vector<SqlArgs> rows;
    };
    // All rows are built before the savepoint opens, so an exception from petRows leaves no
    // transaction behind. The education row must follow the order of the named columns, and a
    // later row with the same unique key replaces the earlier one.
    const Step steps[] = {
        {"INSERT INTO PlotDataRecord VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
         rowsOf(backup.PlotDataRecord, Data_Backup::kPlotWidth)},
        {"INSERT INTO PetDataRecord VALUES (?, ?, ?, ?, ?, ?, ?)", petRows(backup.PetDataRecord)},
        {"INSERT INTO LearningRecord VALUES (?, ?, ?, ?, ?, ?)",
         rowsOf(backup.LearningRecord, Data_Backup::kLearningWidth)},
        {"INSERT INTO StatsDataRecord VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
         rowsOf(backup.StatsDataRecord, Data_Backup::kStatsWidth)},
        {"INSERT INTO User VALUES (?, ?)", rowsOf(backup.User, Data_Backup::kUserWidth)},
        {"INSERT OR REPLACE INTO EducationStatsDataRecord (date_id, orchard_id, seed_count, water_count, "
         "review_count, blue_count, session_num, correct_num, incorrect_num, unsure_num, plot_yellow_count, "
         "plot_green_count, plot_brown_count, plot_blue_count, fruit_count, word_amount) VALUES "
         "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         std::move(education)},
    };
    // Takes the rollback's message, so error keeps the reason of the first failure.
    std::string ignored;
    // Unlike BEGIN, a savepoint also works inside an open transaction.
    if (!c->exec("SAVEPOINT restore_all;", error)) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "restore failed: " + error);
        return false;
    }
    bool ok = c->execute(kDeleteAll, {}, error) >= 0;
    for (const Step& s : steps) {
        if (!ok) break;
        ok = c->executeEach(s.sql, s.rows, error) >= 0;
    }
    if (ok && c->exec("RELEASE restore_all;", error)) return true;
    // Reached as well when RELEASE itself fails. ROLLBACK TO undoes the changes but keeps the
    // savepoint open; without the second RELEASE, later writes would join an unfinished
    // transaction.
    c->exec("ROLLBACK TO restore_all; RELEASE restore_all;", ignored);
    engine::Log::tagged(engine::LogLevel::Error, kTag, "restore failed, nothing changed: " + error);
    return false;
}
