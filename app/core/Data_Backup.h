#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Data_EducationStats.h"

// The learner's rows of the six user tables flattened into lists, with the
// game values beside them: the format of every backup, restore and real-time
// upload. Each list holds whole rows; a row's first value is its key.
struct Data_Backup {
    enum Type { Plot = 0, Pet = 1, Learning = 2, Stats = 3, UserTable = 4 };
    static constexpr int kPlotWidth = 9;
    static constexpr int kPetWidth = 7;
    static constexpr int kLearningWidth = 6;
    static constexpr int kStatsWidth = 9;
    static constexpr int kUserWidth = 2;

    std::vector<int64_t> PlotDataRecord;
    std::vector<std::string> PetDataRecord;
    std::vector<int64_t> LearningRecord;
    std::vector<int32_t> StatsDataRecord;
    std::vector<std::string> User;
    std::vector<Data_EducationStats> educationStats;
    std::string gameData;
    int32_t DB_VERSION = 1;

    // Index of the first value of the row keyed `id`, or -1. Integer lists
    // compare `id` parsed as a decimal integer; text lists compare exactly.
    int GetIndexOfRecord(int type, std::string_view id) const;
    bool HasData() const;
    void ClearData();

    // Puts a changed row into the list: replaced where its key is, else
    // appended. `values` must be one whole row of that list.
    void PutRow(const std::vector<int64_t>& values, int type);
    void PutPetRow(const std::vector<std::string>& values);
    void PutStatsRow(const std::vector<int32_t>& values);
    void PutUserValue(const std::string& key, const std::string& value);
    // Drops the rows of a plot, pet or learning list whose key lies in
    // [first, last] (an orchard's rows, once they are gone from the store).
    void RemoveRows(int type, int64_t first, int64_t last);

    // Compact JSON, members in declaration order.
    std::string ToJson() const;
    // nullopt (with the reason) when the text is not a backup record or a
    // value has the wrong type.
    static std::optional<Data_Backup> FromJson(const std::string& text, std::string& error);
    // Every list holds whole rows and every pet value fits its column.
    bool Validate(std::string& error) const;

    bool operator==(const Data_Backup&) const = default;
};
