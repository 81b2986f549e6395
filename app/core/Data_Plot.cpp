/*
 * Moves a plot through sowing, ripening, drying and harvest by comparing stored timestamps with a
 * given time. A next_fruit_timestamp of 0 means no fruit is growing. The rules change the record
 * in memory only, so callers must follow them with Save or a GetSaveSQL batch. orchard_id is
 * shared by all plots and must be set before SetData, which derives the ids from it.
 */
#include "app/core/Data_Plot.h"

#include <algorithm>

#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"

void Data_Plot::SetData(int32_t plotId, int32_t st, int32_t lv, int64_t water, int64_t fruit, int32_t hasFruit,
                        int32_t speedUp, int64_t fruitShow) {
    plot_id = plotId;
    status = st;
    level = lv;
    next_water_timestamp = water;
    next_fruit_timestamp = fruit;
    has_fruit = hasFruit;
    speed_up = speedUp;
    fruit_show_timestamp = fruitShow;
    UpdateID();
}

// Orchard 2, plot 3 gives row id 203 and content ids 2030 to 2039.
void Data_Plot::UpdateID() {
    db_id = orchard_id * 100 + plot_id;
    content_start_id = orchard_id * 1000 + plot_id * 10;
    content_end_id = content_start_id + 9;
}

bool Data_Plot::CheckAndUpdate(int64_t timestamp) {
    if (status == Green && next_water_timestamp != 0 && next_water_timestamp <= timestamp) {
        // Fruit due no later than the drying still ripens; later fruit is lost. With drying at
        // 1000, fruit due at 900 appears and fruit due at 1100 is dropped.
        if (next_fruit_timestamp != 0 && next_fruit_timestamp <= next_water_timestamp) {
            fruit_show_timestamp = next_fruit_timestamp;
            has_fruit = 1;
        }
        next_fruit_timestamp = 0;
        speed_up = 0;
        status = Yellow;
        return true;
    }
    // Blue plots never dry, so for them only this ripening step applies.
    if ((status == Green || status == Blue) && next_fruit_timestamp > 0 && next_fruit_timestamp < timestamp) {
        has_fruit = 1;
        fruit_show_timestamp = next_fruit_timestamp;
        next_fruit_timestamp = 0;
        return true;
    }
    return false;
}

void Data_Plot::AddFruit(bool is_add, int64_t show_timestamp) {
    if (is_add) {
        has_fruit = 1;
        fruit_show_timestamp = show_timestamp;
        next_fruit_timestamp = 0;
    } else {
        // Taking the fruit schedules no new one; NextFruitTime does that.
        has_fruit = 0;
        fruit_show_timestamp = 0;
    }
}

void Data_Plot::NextFruitTime(bool is_speed_up, int64_t start_timestamp) {
    speed_up = is_speed_up ? 1 : 0;
    next_fruit_timestamp = start_timestamp + (is_speed_up ? kFruitCycleSpedUp : kFruitCycle);
}

// Replays the harvests missed while the app was away. Each fruit is taken one hour after it
// appears, and the next one grows for 23 hours, or 11.5 if the harvest falls before time_end_time,
// so a normal round lasts 24 hours.
int32_t Data_Plot::GodAndTimeCheck(int64_t god_end_time, int64_t time_end_time) {
    const int64_t now = StoreClock::now();
    int32_t count = 0;
    if (has_fruit == 1) {
        const int64_t h = fruit_show_timestamp + kHarvestAfter;
        if (h < now && h < god_end_time) {
            count = 1;
            has_fruit = 0;
            fruit_show_timestamp = 0;
            // The next fruit starts at the harvest time, not now, so the loop below can go on from
            // there. A Green plot already dry by then starts none.
            if (status == Blue || (status != Yellow && h < next_water_timestamp)) {
                const bool sped = h < time_end_time;
                speed_up = sped ? 1 : 0;
                next_fruit_timestamp = h + (sped ? kFruitCycleSpedUp : kFruitCycle);
            }
        }
    }
    if (status != Green && status != Blue) return count;
    const int64_t limit = std::min(now, god_end_time);
    while (next_fruit_timestamp != 0) {
        const int64_t f = next_fruit_timestamp;
        // The plot dries first; CheckAndUpdate settles this fruit.
        if (status == Green && f >= next_water_timestamp) break;
        const int64_t h = f + kHarvestAfter;
        if (h >= limit) break;
        ++count;
        // The fruit ripened before the drying but was taken after it: it counts, yet no new one
        // grows.
        if (status == Green && h >= next_water_timestamp) {
            next_fruit_timestamp = 0;
            break;
        }
        const bool sped = h < time_end_time;
        const int64_t cycle = sped ? kFruitCycleSpedUp : kFruitCycle;
        speed_up = sped ? 1 : 0;
        // Bounds the loop after a very long absence; the next fruit then starts from now and the
        // remaining rounds are dropped.
        if (count >= kMaxCatchUp) {
            next_fruit_timestamp = now + cycle;
            break;
        }
        next_fruit_timestamp = h + cycle;
    }
    return count;
}

std::pair<int64_t, int64_t> Data_Plot::PlotIdRange(int32_t which) {
    return {int64_t{which} * 100, int64_t{which} * 100 + 99};
}

std::pair<int32_t, int32_t> Data_Plot::EnglishContentRange(int32_t which) {
    return {which * 1000, which * 1000 + 999};
}

// Level 0 always rises, levels 1 to 5 rise with up to 3 mistakes, and level 6 with at most 1.
// Level 3 with 2 mistakes goes to 4 and waits 342000 * 8 / 10 = 273600 seconds.
Data_Plot::SessionResult Data_Plot::NextLevelAndWait(int32_t lv, int mistakes) {
    const int m = std::clamp(mistakes, 0, 10);
    const bool rises = (lv == 6 && m <= 1) || (lv < 6 && (lv == 0 || m <= 3));
    const int32_t next = std::min(rises ? lv + 1 : lv, kTopLevel);
    // Must come before the lookup, as the table ends at level 6.
    if (next >= kTopLevel) return {kTopLevel, 0};
    const int64_t table = WindowCourseScript::level_wait_time[static_cast<size_t>(std::max(next, 0))];
    // factor (10 - m) / 10, at least 1 / 20; every table value is a multiple of 20.
    int64_t wait = m >= 10 ? table / 20 : table * (10 - m) / 10;
    // A plot that did not rise waits two days at most: level 5 with 4 mistakes gives 412560, cut
    // to 172800.
    if (!rises) wait = std::min<int64_t>(wait, 172800);
    return {next, wait};
}

bool Data_Plot::ApplySession(int learnType, int mistakes, int64_t now, int64_t startOfToday) {
    if (learnType == 3) return false;
    if (status == Blue) {
        // For a Blue plot this field holds the time of its last review, so a second one on the
        // same day is refused.
        if (next_water_timestamp >= startOfToday) return false;
        next_water_timestamp = now;
        return true;
    }
    const SessionResult r = NextLevelAndWait(level, mistakes);
    level = r.level;
    if (r.level >= kTopLevel) {
        // Stamping now makes the session that reached the top count as today's review.
        next_water_timestamp = now;
        status = Blue;
    } else {
        next_water_timestamp = now + r.wait;
        status = Green;
    }
    return true;
}

std::array<int64_t, 9> Data_Plot::Row() const {
    // GetSaveSQL binds by position, so this order must stay that of the table's columns.
    return {db_id, plot_id, status, level, next_water_timestamp, next_fruit_timestamp, has_fruit, speed_up,
            fruit_show_timestamp};
}

void Data_Plot::Save() {
    DataBaseScript::SavePlotDataRecord(*this);
    ToCache();
}

std::string Data_Plot::GetSaveSQL(SqlArgs& args) {
    ToCache();
    for (int64_t v : Row()) args.emplace_back(v);
    return "(?, ?, ?, ?, ?, ?, ?, ?, ?),";
}

void Data_Plot::ToCache() const {
    if (!GameManager::CanMirror()) return;
    const auto row = Row();
    GameManager::RT_Data_Backup.PutRow(std::vector<int64_t>(row.begin(), row.end()), Data_Backup::Plot);
}
