/*
 * Counts one day's sessions and answers. The Add methods change only the record in memory; Save
 * writes it to the database and then copies it to the real-time backup data when mirroring is on.
 */
#include "app/core/Data_Stats.h"

#include <vector>

#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/core/SessionCounters.h"
#include "app/core/StoreClock.h"
#include "app/cloud/CloudService.h"

// The day is fixed here, so a record held past midnight still counts for the day it was made.
Data_Stats Data_Stats::ForToday() {
    Data_Stats s;
    s.date_id = StoreClock::todayId();
    return s;
}

Data_Stats Data_Stats::FromRow(const std::array<int32_t, 9>& r) {
    // Filled by position, so Row() must list the fields in this same order.
    return {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]};
}

std::array<int32_t, 9> Data_Stats::Row() const {
    return {date_id, seed_count, water_count, review_count, blue_count, session_num, correct_num, incorrect_num,
            unsure_num};
}

void Data_Stats::Add_seed_plot() {
    ++seed_count;
    // Sowing counts as a session but adds no answers.
    ++session_num;
    CloudService::get().logCustomEvent("seed");
}

void Data_Stats::Add_water_plot(int32_t incorrect, int32_t unsure) {
    // Watering and review share this routine and differ only in the counter passed.
    SessionCounters::AddAnswered(*this, water_count, incorrect, unsure);
}

void Data_Stats::Add_review_plot(int32_t incorrect, int32_t unsure) {
    SessionCounters::AddAnswered(*this, review_count, incorrect, unsure);
}

void Data_Stats::Save() const {
    DataBaseScript::SaveStatsDataRecord(*this);
    ToCache();
}

void Data_Stats::ToCache() const {
    if (!GameManager::CanMirror()) return;
    const auto row = Row();
    GameManager::RT_Data_Backup.PutStatsRow(std::vector<int32_t>(row.begin(), row.end()));
}
