/*
 * Fills one orchard's study record for a day and writes it to the database and the in-memory
 * backup. A record starts from ForToday or a stored row; session counts, a plot snapshot and a
 * word estimate are then put in. Those steps change only the object, so Save has to come last.
 */
#include "app/core/Data_EducationStats.h"

#include "app/orchard/OrchardService.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/SessionCounters.h"
#include "app/core/StoreClock.h"

// All counts start at zero; a row already kept for today is not looked up.
Data_EducationStats Data_EducationStats::ForToday(int32_t orchard) {
    Data_EducationStats s;
    s.date_id = StoreClock::todayId();
    s.orchard_id = orchard;
    return s;
}

// Values are assigned by declaration order, so moving a field in the struct means changing Row as
// well.
Data_EducationStats Data_EducationStats::FromRow(const std::array<int32_t, 16>& r) {
    return {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14], r[15]};
}

std::array<int32_t, 16> Data_EducationStats::Row() const {
    return {date_id,          orchard_id,       seed_count,      water_count,     review_count, blue_count,
            session_num,      correct_num,      incorrect_num,   unsure_num,      plot_yellow_count,
            plot_green_count, plot_brown_count, plot_blue_count, fruit_count,     word_amount};
}

void Data_EducationStats::Add_seed_plot() {
    ++seed_count;
    ++session_num;
}

void Data_EducationStats::Add_water_plot(int32_t incorrect, int32_t unsure) {
    SessionCounters::AddAnswered(*this, water_count, incorrect, unsure);
}

void Data_EducationStats::Add_review_plot(int32_t incorrect, int32_t unsure) {
    SessionCounters::AddAnswered(*this, review_count, incorrect, unsure);
}

void Data_EducationStats::SnapShotPlotState() {
    const auto plots = OrchardService::get().plots();
    if (plots.empty()) return;
    // Cleared only once plots are known to exist, so an earlier snapshot survives an empty list
    // and repeated calls do not add up.
    plot_yellow_count = plot_green_count = plot_brown_count = plot_blue_count = 0;
    for (const Data_Plot& p : plots) {
        switch (p.status) {
            case Data_Plot::Brown: ++plot_brown_count; break;
            case Data_Plot::Green: ++plot_green_count; break;
            case Data_Plot::Yellow: ++plot_yellow_count; break;
            case Data_Plot::Blue: ++plot_blue_count; break;
            default: break;
        }
    }
}

void Data_EducationStats::SetWordAmount() {
    int plotCount = 0;
    // The call also needs a plot count variable, which is not used here.
    word_amount = DataBaseScript::SelectAllWordLevelRecord(plotCount);
}

void Data_EducationStats::Save() const {
    DataBaseScript::SaveEducationStats(*this);
    ToCache();
}

// Keeps one entry for each pair of day and orchard: a match is replaced whole, not added to.
void Data_EducationStats::ToCache() const {
    if (!GameManager::CanMirror()) return;
    auto& list = GameManager::RT_Data_Backup.educationStats;
    for (auto& e : list) {
        if (e.date_id == date_id && e.orchard_id == orchard_id) {
            e = *this;
            return;
        }
    }
    list.push_back(*this);
}
