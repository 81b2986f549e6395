// Plot, pet and learning-row queries of the database component.
#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "app/core/DataBaseScript.h"
#include "app/core/Data_EnglishContent.h"
#include "app/core/Data_Pet.h"
#include "app/core/Data_Plot.h"
#include "app/core/StoreClock.h"
#include "engine/core/Log.h"

namespace {

// Reads and writes the rows of plots, pets and learned words, and repairs missing watering times
// while plots load. Plot and pet rows are keyed by orchard * 100 plus a slot, so orchard 3 owns
// the keys 300 to 399. Single saves bind one record, while batch saves go through saveBatch, which
// cuts long lists into several statements. Loading fills the caller's plots first and then, if a
// yellow or blue plot has no watering time, derives one from LearningRecord. That repair stays in
// memory, and hasAdjustData tells the caller about it.
constexpr int64_t kEarliestRepair = 1577836800;  // 2020-01-01 00:00:00 UTC

// Batches stay well under SQLite's limit of bound values per statement.
constexpr size_t kMaxValuesPerStatement = 30000;

// `at(i)` gives the i-th of `count` records.
template <class At>
int saveBatch(const char* head, size_t count, size_t width, At at) {
    // With no records there is no statement to build, so zero rows are reported as saved.
    if (count == 0) return 0;
    // Rows per statement, e.g. 30000 / 9 = 3333 plots, so 4000 plots make two statements of 3333
    // and 667 rows. The lower bound of 1 keeps the outer loop moving: with chunks of 0 rows, i
    // would stay where it is.
    const size_t perStatement = std::max<size_t>(1, kMaxValuesPerStatement / width);
    // One statement per chunk, all chunks in one savepoint: whole or nothing.
    std::string sql;
    // Shared by all chunks and filled in the order of their placeholders, so text and values must
    // grow together.
    SqlArgs args;
    for (size_t i = 0; i < count;) {
        std::string statement = head;
        const size_t end = std::min(count, i + perStatement);
        for (; i < end; ++i) statement += at(i).GetSaveSQL(args);
        // Overwrites the separator after the last record, so the text from GetSaveSQL has to end
        // in exactly one such character.
        statement.back() = ';';
        sql += statement;
    }
    return DataBaseScript::sqlLiteActionTransNonQuery(sql, args);
}

template <class Record>
int saveBatch(const char* head, std::span<Record> records, size_t width) {
    // The lambda returns a reference, so records are not copied on their way into the statement.
    return saveBatch(head, records.size(), width, [&](size_t i) -> Record& { return records[i]; });
}

}  // namespace

// Fills plots by plot_id from the orchard's rows; a slot without a row keeps what it held before.
// Levels and statuses are put right during reading, and watering times that are still 0 are worked
// out afterwards from the learning times of the plot's words.
DataBaseScript::PlotLoadResult DataBaseScript::SelectPlotDataRecord(int orchardID, std::span<Data_Plot> plots) {
    const int64_t now = StoreClock::now();
    PlotLoadResult result;
    // The final level lies one past the last index of level_wait_time, so it has no waiting time
    // of its own.
    constexpr int top = static_cast<int>(WindowCourseScript::level_wait_time.size());
    sqlLiteActionTrans(
        "SELECT plot_id, status, level, next_water_timestamp, next_fruit_timestamp, has_fruit, speed_up, "
        "fruit_show_timestamp FROM PlotDataRecord WHERE db_id >= ? AND db_id <= ?",
        {int64_t{orchardID} * 100, int64_t{orchardID} * 100 + 99}, [&](SqlReader& r) {
            while (r.Read()) {
                const int32_t plotId = r.GetInt32(0);
                int32_t status = r.GetInt32(1);
                int32_t level = r.GetInt32(2);
                int64_t water = r.GetInt64(3);
                int64_t fruit = r.GetInt64(4);
                int32_t hasFruit = r.GetInt32(5);
                int32_t speedUp = r.GetInt32(6);
                int64_t fruitShow = r.GetInt64(7);
                // plot_id indexes the span directly, so a row outside it is left out and does not
                // set hasPlotData either.
                if (plotId < 0 || static_cast<size_t>(plotId) >= plots.size()) {
                    engine::Log::tagged(engine::LogLevel::Warning, "DataBase",
                                        "plot row with plot_id " + std::to_string(plotId) + " skipped");
                    continue;
                }
                if (level > top) level = top;
                // A plot at the top level has to be blue. If another status was stored, it becomes
                // blue with a fruit time one day back, and water = 0 sends it into the repair
                // below.
                if (status != Data_Plot::Blue && level == top) {
                    status = Data_Plot::Blue;
                    water = 0;
                    fruit = now - 86400;
                    hasFruit = 0;
                    speedUp = 0;
                    fruitShow = 0;
                }
                plots[static_cast<size_t>(plotId)].SetData(plotId, status, level, water, fruit, hasFruit, speedUp,
                                                           fruitShow);
                // Looks at the corrected values, since a plot that was just turned blue needs the
                // repair too.
                if (water == 0 && (status == Data_Plot::Yellow || status == Data_Plot::Blue))
                    result.hasAdjustData = true;
                result.hasPlotData = true;
            }
        });
    if (!result.hasAdjustData) return result;

    std::unordered_map<int, int64_t> learnTimes;
    // One query covers the words of the whole orchard, which spares a query per plot.
    const auto [first, last] = Data_Plot::EnglishContentRange(orchardID);
    sqlLiteActionTrans("SELECT id, learn_time FROM LearningRecord WHERE id >= ? AND id <= ?",
                       {int64_t{first}, int64_t{last}}, [&](SqlReader& r) {
                           while (r.Read()) learnTimes[r.GetInt32(0)] = r.GetInt64(1);
                       });
    for (Data_Plot& p : plots) {
        if (!((p.status == Data_Plot::Yellow || p.status == Data_Plot::Blue) && p.next_water_timestamp == 0)) continue;
        std::vector<std::pair<int64_t, int>> counts;  // in the order first met
        for (int id = p.content_start_id; id <= p.content_end_id; ++id) {
            const auto it = learnTimes.find(id);
            if (it == learnTimes.end()) continue;
            // Tallies how many words of the plot share the same learn_time; words without a
            // learning row were skipped above.
            auto c = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == it->second; });
            if (c == counts.end())
                counts.emplace_back(it->second, 1);
            else
                ++c->second;
        }
        int64_t t = now;
        if (!counts.empty()) {
            auto best = counts.begin();
            // The strict comparison lets the time met first win a tie: 100, 200, 200, 100 count
            // two each, and 100 is taken because the lowest id has it.
            for (auto c = counts.begin(); c != counts.end(); ++c)
                if (c->second > best->second) best = c;
            t = best->first;
            // A yellow plot gets the waiting time of its level on top, a blue one takes the
            // learning time itself. The clamp keeps a level outside the table from indexing past
            // its ends.
            if (p.status == Data_Plot::Yellow)
                t += WindowCourseScript::level_wait_time[static_cast<size_t>(std::clamp(p.level, 0, top - 1))];
        }
        // Catches a learn_time of 0 as well as sums that still lie ahead. With now at 1700000000,
        // a learning time of 1699999000 plus a wait of 3600 gives 1700002600, which is cut back to
        // now.
        if (t < kEarliestRepair || t > now) t = now;
        p.next_water_timestamp = t;
    }
    return result;
}

// Counts the plots of each orchard as {blue, green, yellow}, keyed by db_id / 100.
void DataBaseScript::SelectPlotDataForMap(std::map<int, std::array<int, 3>>& dict) {
    dict.clear();
    const int64_t now = StoreClock::now();
    sqlLiteActionTrans("SELECT db_id, status, next_water_timestamp FROM PlotDataRecord", [&](SqlReader& r) {
        while (r.Read()) {
            const int orchard = r.GetInt32(0) / 100;
            int status = r.GetInt32(1);
            // A green plot whose watering time has come counts as yellow here, though its stored
            // status stays green.
            if (status == Data_Plot::Green && now >= r.GetInt64(2)) status = Data_Plot::Yellow;
            // The entry is created before the status is tested, so an orchard whose rows have some
            // other status still appears, with zeros.
            auto& counts = dict.try_emplace(orchard, std::array<int, 3>{0, 0, 0}).first->second;
            if (status == Data_Plot::Blue) ++counts[0];
            else if (status == Data_Plot::Green) ++counts[1];
            else if (status == Data_Plot::Yellow) ++counts[2];
        }
    });
}

// Counts the plots of orchards up to 12, since 1299 / 100 is 12; GetPlotNum counts the whole table
// instead.
int DataBaseScript::SelectPlotNum() {
    int n = 0;
    sqlLiteActionTrans("SELECT db_id, status FROM PlotDataRecord WHERE db_id < 1300", [&](SqlReader& r) {
        while (r.Read()) ++n;
    });
    return n;
}

int DataBaseScript::SelectPlotNumByOrchard(int orchardID) {
    int n = 0;
    sqlLiteActionTrans("SELECT db_id, status FROM PlotDataRecord WHERE db_id >= ? AND db_id <= ?",
                       {int64_t{orchardID} * 100, int64_t{orchardID} * 100 + 99}, [&](SqlReader& r) {
                           while (r.Read()) ++n;
                       });
    return n;
}

int DataBaseScript::GetPlotNum() {
    int n = 0;
    sqlLiteActionTrans("SELECT count(*) FROM PlotDataRecord", [&](SqlReader& r) {
        if (r.Read()) n = r.GetInt32(0);
    });
    return n;
}

// Covers the same rows as SelectPlotNum, but the counts can add up to less, because rows with
// another status are left out. The status is taken as stored, so a green plot past its watering
// time stays green, unlike in SelectPlotDataForMap.
void DataBaseScript::GetPlotCountsByStatus(int& blueCount, int& greenCount, int& yellowCount) {
    blueCount = greenCount = yellowCount = 0;
    sqlLiteActionTrans("SELECT db_id, status FROM PlotDataRecord WHERE db_id < 1300", [&](SqlReader& r) {
        while (r.Read()) {
            const int s = r.GetInt32(1);
            if (s == Data_Plot::Blue) ++blueCount;
            else if (s == Data_Plot::Green) ++greenCount;
            else if (s == Data_Plot::Yellow) ++yellowCount;
        }
    });
}

// The statement names no columns, so Row has to give nine values in the table's column order. An
// existing row with the same key is replaced.
void DataBaseScript::SavePlotDataRecord(const Data_Plot& d) {
    SqlArgs args;
    for (int64_t v : d.Row()) args.emplace_back(v);
    sqlLiteActionTransNonQuery("INSERT OR REPLACE INTO PlotDataRecord values (?, ?, ?, ?, ?, ?, ?, ?, ?);", args);
}

int DataBaseScript::SavePlotDataRecords(std::span<Data_Plot> plots) {
    return saveBatch("INSERT OR REPLACE INTO PlotDataRecord values ", plots, 9);
}

// Saves just the plots at the given indexes. They are checked before any SQL is built, so one bad
// index returns -1 with nothing written, while an empty list returns 0.
int DataBaseScript::SavePlotDataRecords(std::span<Data_Plot> plots, const std::vector<int>& ids) {
    for (int id : ids)
        if (id < 0 || static_cast<size_t>(id) >= plots.size()) return -1;
    return saveBatch("INSERT OR REPLACE INTO PlotDataRecord values ", ids.size(), 9,
                     [&](size_t i) -> Data_Plot& { return plots[static_cast<size_t>(ids[i])]; });
}

void DataBaseScript::DeletePlotDataByOrchard(int orchardId) {
    const auto [first, last] = Data_Plot::PlotIdRange(orchardId);
    sqlLiteActionTransNonQuery("DELETE FROM PlotDataRecord WHERE db_id >= ? AND db_id <= ?;", {first, last});
}

// Columns are read by position, so the table's column order must match the constructor's
// parameters. Without an ORDER BY, the order of the pets is up to SQLite.
void DataBaseScript::SelectPetDataRecord(int orchardID, std::vector<Data_Pet>& pets) {
    pets.clear();
    sqlLiteActionTrans("SELECT * FROM PetDataRecord WHERE db_id >= ? AND db_id <= ?",
                       {int64_t{orchardID} * 100, int64_t{orchardID} * 100 + 99}, [&](SqlReader& r) {
                           while (r.Read())
                               pets.emplace_back(r.GetInt32(0), r.GetInt32(1), r.GetInt64(2), r.GetInt32(3),
                                                 r.GetInt64(4), r.GetString(5), r.GetInt64(6));
                       });
}

void DataBaseScript::SavePetDataRecord(const Data_Pet& d) {
    sqlLiteActionTransNonQuery("INSERT OR REPLACE INTO PetDataRecord values (?, ?, ?, ?, ?, ?, ?);", d.Row());
}

int DataBaseScript::SavePetDataRecords(std::span<Data_Pet> pets) {
    return saveBatch("INSERT OR REPLACE INTO PetDataRecord values ", pets, 7);
}

// Uses PlotIdRange just as the plot deletion does, because pets are keyed by orchard in the same
// way.
void DataBaseScript::DeletePetDataByOrchard(int orchardId) {
    const auto [first, last] = Data_Plot::PlotIdRange(orchardId);
    sqlLiteActionTransNonQuery("DELETE FROM PetDataRecord WHERE db_id >= ? AND db_id <= ?;", {first, last});
}

// The six values land in the columns that mergeLearning reads back by position, so the two must
// change together.
void DataBaseScript::SaveLearningRecord(const Data_EnglishContent& d) {
    SqlArgs args;
    for (int64_t v : d.LearningRow()) args.emplace_back(v);
    sqlLiteActionTransNonQuery("INSERT OR REPLACE INTO LearningRecord values (?, ?, ?, ?, ?, ?);", args);
}

int DataBaseScript::SaveLearningRecords(std::span<Data_EnglishContent> words) {
    return saveBatch("INSERT OR REPLACE INTO LearningRecord values ", words, 6);
}

// Works on a range of word ids, not of plot keys, hence EnglishContentRange in place of
// PlotIdRange.
void DataBaseScript::DeleteLearningRecordsByOrchard(int orchardId) {
    const auto [first, last] = Data_Plot::EnglishContentRange(orchardId);
    sqlLiteActionTransNonQuery("DELETE FROM LearningRecord WHERE id >= ? AND id <= ?;", {int64_t{first}, int64_t{last}});
}

// A word can have a row with learn_time 0, for instance when it is merely starred, so the mere
// presence of a row does not make it learned.
void DataBaseScript::SelectLearnedEnglishContentIds(std::set<int>& learnedIds) {
    learnedIds.clear();
    sqlLiteActionTrans("SELECT id FROM LearningRecord WHERE learn_time > 0", [&](SqlReader& r) {
        while (r.Read()) learnedIds.insert(r.GetInt32(0));
    });
}
