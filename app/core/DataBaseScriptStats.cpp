// Statistics rows and the vocabulary estimate of the database component.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/core/DataBaseScript.h"
#include "app/core/Data_EducationStats.h"
#include "app/core/Data_Stats.h"
#include "engine/core/Log.h"

namespace {

// Stores and reads statistics rows and estimates the learner's vocabulary from the learning
// records. For the estimate, words get a grade from 0 to 2, which indexes the coefficients here,
// and a difficulty band from 0 to 9. readEvergreen has to run before readGrades, which needs its
// set of plots, while readMapping supplies substitute ids and bands for words from 10000 up. The
// learner's rows are read through sqlLiteActionTrans, the mapping table through
// sqlLiteActionDirect.
constexpr double kGradeCoefficient[3] = {0.5, 0.9, 1.333};
constexpr size_t kTopScores = 500;
constexpr int kMaxEstimate = 10000;
// With fewer plots than this, SelectAllWordLevelRecord returns 0 instead of an estimate.
constexpr int kMinPlots = 20;

struct Mapping {
    std::unordered_map<int, int> sameWord;  // id -> the same word's id elsewhere
    std::unordered_map<int, int> group;     // id -> level orchard of its difficulty
};

Mapping readMapping() {
    Mapping m;
    DataBaseScript::sqlLiteActionDirect("SELECT * FROM MappingTable", [&](SqlReader& r) {
        while (r.Read()) {
            const int id = r.GetInt32(0);
            const int mapped = r.GetInt32(1);
            // A row feeds one of the two maps: -1 means there is no counterpart elsewhere, and the
            // third column then gives the band.
            if (mapped != -1)
                m.sameWord[id] = mapped;
            else
                m.group[id] = r.GetInt32(2);
        }
    });
    return m;
}

// Word grades in first-insertion order.
struct Grades {
    std::vector<std::pair<int, int>> order;
    // Holds positions in order, so entries there may be added or changed in place but not removed
    // or moved.
    std::unordered_map<int, size_t> index;
    void put(int id, int grade) {
        const auto it = index.find(id);
        if (it == index.end()) {
            index[id] = order.size();
            order.emplace_back(id, grade);
        } else {
            // Two ids can lead to the same word, which then counts once, in its first place and
            // with the better grade.
            order[it->second].second = std::max(order[it->second].second, grade);
        }
    }
};

// Grade 2 comes from the plot alone; grade 1 needs at least twice as many right answers as wrong
// ones. So 4 right and 2 wrong give 1, while 3 and 2 give 0. A word without answers would pass 0
// >= 0, which is why the sum is tested first.
int gradeOf(bool evergreen, int correct, int incorrect) {
    if (evergreen) return 2;
    return (correct + incorrect != 0 && correct >= 2 * incorrect) ? 1 : 0;
}

// learningSql has to select the id, the right answers and the wrong answers in this order. With a
// null mapping the ids stay as they are.
Grades readGrades(const char* learningSql, const std::unordered_set<int>& evergreen, const Mapping* mapping) {
    Grades g;
    DataBaseScript::sqlLiteActionTrans(learningSql, [&](SqlReader& r) {
        while (r.Read()) {
            int id = r.GetInt32(0);
            // Looked up before the id is replaced, because the plot key is the word's own id / 10:
            // word 10234 grows on plot 1023.
            const bool blue = evergreen.count(id / 10) > 0;
            if (mapping && id >= 10000) {
                const auto it = mapping->sameWord.find(id);
                if (it != mapping->sameWord.end()) id = it->second;
            }
            g.put(id, gradeOf(blue, r.GetInt32(1), r.GetInt32(2)));
        }
    });
    return g;
}

// Returns the keys of the plots with status 3; rows receives the number of plots read, whatever
// their status.
std::unordered_set<int> readEvergreen(const char* plotSql, int& rows) {
    std::unordered_set<int> blue;
    rows = 0;
    DataBaseScript::sqlLiteActionTrans(plotSql, [&](SqlReader& r) {
        while (r.Read()) {
            ++rows;
            if (r.GetInt32(1) == 3) blue.insert(r.GetInt32(0));
        }
    });
    return blue;
}

Data_Stats readStats(SqlReader& r) {
    return Data_Stats{r.GetInt32(0), r.GetInt32(1), r.GetInt32(2), r.GetInt32(3), r.GetInt32(4),
                      r.GetInt32(5), r.GetInt32(6), r.GetInt32(7), r.GetInt32(8)};
}

}  // namespace

// s.date_id is the key and must be set beforehand. If that day has no row, s stays as it came in.
void DataBaseScript::SelectStatsDataRecord(Data_Stats& s) {
    sqlLiteActionTrans("SELECT * FROM StatsDataRecord WHERE date_id = ?", {int64_t{s.date_id}}, [&](SqlReader& r) {
        if (r.Read()) s = readStats(r);
    });
}

// Gives the newest days first. SQLite treats a negative limit as no limit.
void DataBaseScript::SelectStatsDataRecord(std::vector<std::pair<int, Data_Stats>>& dict, int limit) {
    dict.clear();
    sqlLiteActionTrans("SELECT * FROM StatsDataRecord ORDER BY date_id DESC LIMIT ?", {int64_t{limit}},
                       [&](SqlReader& r) {
                           while (r.Read()) {
                               const Data_Stats s = readStats(r);
                               dict.emplace_back(s.date_id, s);
                           }
                       });
}

void DataBaseScript::SelectEducationStats(Data_EducationStats& e) {
    sqlLiteActionTrans("SELECT * FROM EducationStatsDataRecord WHERE date_id = ? and orchard_id = ?",
                       {int64_t{e.date_id}, int64_t{e.orchard_id}}, [&](SqlReader& r) {
                           // Without a row for this day and orchard, e keeps the values the caller
                           // gave it.
                           if (!r.Read()) return;
                           std::array<int32_t, 16> row{};
                           for (int i = 0; i < 16; ++i) row[static_cast<size_t>(i)] = r.GetInt32(i);
                           e = Data_EducationStats::FromRow(row);
                       });
}

// Gives one amount per day, newest first, back to the earliest day with an amount above 0. Later
// days with 0 stay in, and if there is no such day the list is empty.
void DataBaseScript::SelectAllWordAmountRecord(std::vector<std::pair<int, int>>& dict) {
    dict.clear();
    int first = -1;
    sqlLiteActionTrans(
        "SELECT date_id FROM EducationStatsDataRecord WHERE word_amount > 0 ORDER BY date_id ASC LIMIT 1",
        [&](SqlReader& r) {
            if (r.Read()) first = r.GetInt32(0);
        });
    if (first < 0) return;
    sqlLiteActionTrans(
        "SELECT date_id, word_amount FROM EducationStatsDataRecord WHERE date_id >= ? ORDER BY date_id DESC, "
        "orchard_id",
        {int64_t{first}}, [&](SqlReader& r) {
            while (r.Read()) {
                const int day = r.GetInt32(0);
                const int amount = r.GetInt32(1);
                // The ORDER BY puts rows of one day next to each other, so comparing with the last
                // entry is enough. Two orchards with 120 and 150 on one day become 150, the
                // maximum and not the sum.
                if (!dict.empty() && dict.back().first == day)
                    dict.back().second = std::max(dict.back().second, amount);
                else
                    dict.emplace_back(day, amount);
            }
        });
}

// Runs from the oldest day to the newest, the reverse of SelectAllWordAmountRecord.
void DataBaseScript::SelectAllSession(std::vector<std::pair<int, int>>& dict) {
    dict.clear();
    sqlLiteActionTrans("SELECT date_id, session_num FROM StatsDataRecord ORDER BY date_id ASC", [&](SqlReader& r) {
        while (r.Read()) dict.emplace_back(r.GetInt32(0), r.GetInt32(1));
    });
}

// Row must follow the column order that readStats relies on, as neither side names its columns.
void DataBaseScript::SaveStatsDataRecord(const Data_Stats& d) {
    SqlArgs args;
    for (int32_t v : d.Row()) args.emplace_back(int64_t{v});
    sqlLiteActionTransNonQuery("INSERT OR REPLACE INTO StatsDataRecord values (?, ?, ?, ?, ?, ?, ?, ?, ?);", args);
}

void DataBaseScript::SaveEducationStats(const Data_EducationStats& d) {
    SqlArgs args;
    for (int32_t v : d.Row()) args.emplace_back(int64_t{v});
    sqlLiteActionTransNonQuery(
        "INSERT OR REPLACE INTO EducationStatsDataRecord values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
        args);
}

// Estimates the vocabulary as the mean of the best scores, without its fraction and capped at
// kMaxEstimate. 0 means too few plots or no usable word; plot_num is set in either case.
int DataBaseScript::SelectAllWordLevelRecord(int& plot_num) {
    const auto evergreen = readEvergreen("SELECT db_id, status FROM PlotDataRecord WHERE db_id < 1300", plot_num);
    const Mapping mapping = readMapping();
    const Grades grades = readGrades(
        "SELECT id, correct_answer, incorrect_answer FROM LearningRecord WHERE id < 13000 AND learn_time > 0",
        evergreen, &mapping);
    if (plot_num < kMinPlots) return 0;

    int counts[10][3] = {};
    std::vector<double> scores;
    scores.reserve(grades.order.size());
    for (const auto& [id, grade] : grades.order) {
        int band;
        if (id <= 9999) {
            band = id / 1000;
        } else {
            // From 10000 up the id says nothing about the band, so the mapping has to; a word it
            // does not know is logged and left out.
            const auto it = mapping.group.find(id);
            if (it == mapping.group.end()) {
                engine::Log::error("Error key:" + std::to_string(id));
                continue;
            }
            band = it->second;
        }
        // Protects the index into counts, since a band from the mapping table can be any number.
        if (band < 0 || band > 9) {
            engine::Log::error("Error key:" + std::to_string(id));
            continue;
        }
        // The third word of grade 1 in band 2 scores 2000 + 0.9 * 3 = 2002.7. Because n runs up
        // from 1 for each band and grade, the set of scores does not depend on the order of the
        // words.
        const int n = ++counts[band][grade];
        scores.push_back(band * 1000.0 + kGradeCoefficient[grade] * n);
    }
    if (scores.empty()) return 0;
    const size_t n = std::min(scores.size(), kTopScores);
    // Brings the n highest scores to the front; the rest need no order.
    std::partial_sort(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(n), scores.end(),
                      std::greater<double>());
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += scores[i];
    const double mean = sum / static_cast<double>(n);
    return static_cast<int>(std::min<double>(std::trunc(mean), kMaxEstimate));
}

// Adds up the grade coefficients and drops the fraction: two words of grade 2, one of grade 1 and
// one of grade 0 give 2.666 + 0.9 + 0.5 = 4.066, so 4. No mapping is used, so an id and its
// counterpart count separately.
int DataBaseScript::CalculateWordPSM() {
    int rows = 0;
    const auto evergreen = readEvergreen("SELECT db_id, status FROM PlotDataRecord WHERE db_id < 15000", rows);
    const Grades grades = readGrades(
        "SELECT id, correct_answer, incorrect_answer FROM LearningRecord WHERE id < 15000 AND learn_time > 0",
        evergreen, nullptr);
    float sum = 0;
    for (const auto& [id, grade] : grades.order) sum += static_cast<float>(kGradeCoefficient[grade]);
    return static_cast<int>(sum);
}

// Returns the first day on which the running total is 20 or more, or -1 if it stays below. Daily
// counts of 8, 7 and 6 add up to 21, so the third day is returned.
int DataBaseScript::GetDateIdWhenSeedCountReaches20() {
    int result = -1;
    sqlLiteActionTrans("SELECT date_id, seed_count FROM StatsDataRecord ORDER BY date_id ASC", [&](SqlReader& r) {
        int64_t total = 0;
        while (r.Read()) {
            total += r.GetInt32(1);
            if (total >= 20) {
                result = r.GetInt32(0);
                return;
            }
        }
    });
    return result;
}

// Scores words much as SelectAllWordLevelRecord does, but takes the 200 lowest ids, with or
// without a learn_time, and uses 0.9 for each word whatever its answers.
double DataBaseScript::GetEstimatedFirstWordAmount() {
    std::vector<int> ids;
    sqlLiteActionTrans("SELECT id FROM LearningRecord WHERE id < 13000 ORDER BY id ASC LIMIT 200", [&](SqlReader& r) {
        while (r.Read()) ids.push_back(r.GetInt32(0));
    });
    const Mapping mapping = readMapping();
    int perBand[10] = {};
    for (int id : ids) {
        int band = -1;
        if (id < 10000) {
            band = id / 1000;
        } else {
            // The counterpart is tried first, as an id below 10000 gives the band directly. If
            // that fails, the group is looked up under the replaced id.
            if (const auto it = mapping.sameWord.find(id); it != mapping.sameWord.end()) id = it->second;
            if (id < 10000) band = id / 1000;
        }
        if (band < 0) {
            const auto it = mapping.group.find(id);
            if (it == mapping.group.end()) continue;
            band = it->second;
        }
        if (band < 0 || band > 9) continue;
        ++perBand[band];
    }
    double total = 0;
    int count = 0;
    for (int band = 0; band < 10; ++band) {
        // Two words in band 0 and one in band 1 give 0.9 + 1.8 + 1000.9 = 1003.6, a mean of about
        // 334.5.
        for (int i = 1; i <= perBand[band]; ++i) total += band * 1000.0 + 0.9 * i;
        count += perBand[band];
    }
    return count == 0 ? 0.0 : total / count;
}
