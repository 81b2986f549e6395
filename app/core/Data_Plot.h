#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "app/core/SqliteConnection.h"

// One plot of the loaded orchard, one row of PlotDataRecord, and the rules
// that move it forward on their own: drying, ripening, the next fruit and
// the harvesting turtle's catch-up.
class Data_Plot {
public:
    enum Status { Brown = 0, Green = 1, Yellow = 2, Blue = 3 };
    static constexpr int64_t kFruitCycle = 82800;
    static constexpr int64_t kFruitCycleSpedUp = 41400;
    static constexpr int64_t kHarvestAfter = 3600;
    static constexpr int kMaxCatchUp = 60;
    static constexpr int kTopLevel = 7;

    // The orchard whose plots are loaded; -1 before the first load.
    static inline int32_t orchard_id = -1;

    int32_t db_id = 0;
    int32_t plot_id = 0;
    int32_t content_start_id = 0;
    int32_t content_end_id = 0;
    int32_t status = 0;
    int32_t level = 0;
    int64_t next_water_timestamp = 0;
    int64_t next_fruit_timestamp = 0;
    int32_t has_fruit = 0;
    int32_t speed_up = 0;
    int64_t fruit_show_timestamp = 0;

    void SetData(int32_t plot_id, int32_t status, int32_t level, int64_t next_water_timestamp,
                 int64_t next_fruit_timestamp, int32_t has_fruit, int32_t speed_up, int64_t fruit_show_timestamp);
    void UpdateID();

    // Drying and ripening up to `timestamp`; true when the record changed.
    bool CheckAndUpdate(int64_t timestamp);
    void AddFruit(bool is_add, int64_t show_timestamp);
    void NextFruitTime(bool is_speed_up, int64_t start_timestamp);
    // Fruits the harvesting turtle took while the app was away (0..60).
    int32_t GodAndTimeCheck(int64_t god_end_time, int64_t time_end_time);

    // The plot and turtle rows' ids of orchard `which` (both are keyed o*100 + cell), first and last.
    static std::pair<int64_t, int64_t> PlotIdRange(int32_t which);
    static std::pair<int32_t, int32_t> EnglishContentRange(int32_t which_orchard_id);

    // The level and wait a finished sowing or watering session gives, from
    // the plot's level and the session's mistakes (0..10). Exact integers.
    struct SessionResult {
        int32_t level;
        int64_t wait;  // seconds; unused when level reaches kTopLevel
    };
    static SessionResult NextLevelAndWait(int32_t level, int mistakes);
    // Applies a finished session (learnType 0 sowing, 1 watering, 2 review)
    // at `now`; false when nothing changed (a second review on one day).
    bool ApplySession(int learnType, int mistakes, int64_t now, int64_t startOfToday);

    // The nine stored columns in table order.
    std::array<int64_t, 9> Row() const;
    void Save();
    // Mirrors, then appends the row's values to `args` and returns the group
    // "(?, ?, ?, ?, ?, ?, ?, ?, ?)," for a batch behind
    // "INSERT OR REPLACE INTO PlotDataRecord values ".
    std::string GetSaveSQL(SqlArgs& args);
    void ToCache() const;
};

// The review table: seconds to wait after reaching each level (index = level).
struct WindowCourseScript {
    static constexpr std::array<int32_t, 7> level_wait_time = {0, 43200, 82800, 169200, 342000, 687600, 1206000};
};
