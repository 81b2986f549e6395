/*
 * Turns the day string, the statistics rows and the plot counts into the figures the profile page
 * shows. Every function works from its arguments and keeps no state; the date of today is passed
 * in, not read from a clock. Days are looked up in two ways: by position from the start date in
 * the day string, and by dayId in the statistics map. ComputeChart has to run before Remarks,
 * which takes its figures for today from the chart.
 */
#include "app/settings/ProfileRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/Utilities.h"
#include "engine/locale/Localization.h"

namespace {

// The key of StatsByDay: 5 March 2024 becomes 20240305. Such ids sort by date but can't be
// subtracted to count days; dayNumber is for that.
int32_t dayId(const engine::DateTime& d) { return d.year * 10000 + d.month * 100 + d.day; }

int64_t dayNumber(const engine::DateTime& d) { return d.date().toEpochSeconds() / 86400; }

// Null means no row for that day. The pointer leads into the caller's map, so it lasts only as
// long as that entry.
const Data_Stats* rowOf(const ProfileRules::StatsByDay& stats, const engine::DateTime& d) {
    auto it = stats.find(dayId(d));
    return it == stats.end() ? nullptr : &it->second;
}

int64_t answersOf(const Data_Stats& s) {
    // Widening the first term makes the whole sum 64-bit.
    return int64_t{s.correct_num} + s.incorrect_num + s.unsure_num;
}

}  // namespace

int ProfileRules::LongestStreak(const std::string& days) {
    int best = 0, run = 0;
    for (char c : days) {
        run = c == '1' ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// A streak of 9 with today checked in gives day 9, slot 2, labels 8 to 14 and slots 1 and 2
// marked. If today is still open, the same streak gives day 10 and slot 3, with slots 1 and 2
// marked and slot 3 waiting.
ProfileRules::Strip ProfileRules::ComputeStrip(bool checkedInToday, int streak) {
    Strip s;
    s.dayNumber = std::max(0, streak) + (checkedInToday ? 0 : 1);
    s.todaySlot = s.dayNumber % 7 == 0 ? 7 : s.dayNumber % 7;
    for (int i = 0; i < 7; ++i) {
        const int slot = i + 1;
        s.marked[i] = slot <= s.todaySlot && !(slot == s.todaySlot && !checkedInToday);
        s.labels[i] = s.dayNumber - s.todaySlot + i + 1;
    }
    s.light = s.todaySlot == 7;
    return s;
}

ProfileRules::Month ProfileRules::ComputeMonth(const std::string& days, const engine::DateTime& startDate,
                                               const engine::DateTime& month, const engine::DateTime& today,
                                               bool canRepair) {
    Month m;
    const engine::DateTime first{month.year, month.month, 1};
    const engine::DateTime todayMonth{today.year, today.month, 1};
    const engine::DateTime yesterday = today.date().addDays(-1);
    m.firstWeekday = first.dayOfWeek();
    const int n = engine::DateTime::daysInMonth(first.year, first.month);
    const bool current = first == todayMonth;
    // Today itself is not Future: until checked in it counts as Missed.
    const int shownUpTo = current ? today.day : n;
    // Negative when the learner started after the 1st of this month.
    const int64_t offset = dayNumber(first) - dayNumber(startDate);
    m.days.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int status;
        // Position in the day string. With a start on 10 March, the offset for March is -9, so the
        // 10th (i = 9) has index 0; for April the offset is 22.
        const int64_t index = offset + i;
        if (i >= shownUpTo)
            status = Future;
        else if (index >= 0 && index < static_cast<int64_t>(days.size()) && days[static_cast<size_t>(index)] == '1')
            status = CheckedIn;
        else if (canRepair && first.addDays(i) == yesterday)
            status = Repairable;
        else
            status = Missed;
        m.days[static_cast<size_t>(i)] = status;
    }
    // If the 1st falls on a Friday (5) and today is the 3rd, this is cell 7, the first of the
    // second week.
    m.todayCell = current ? m.firstWeekday + today.day - 1 : -1;
    // False for the month holding the start date, even when that date is the 1st.
    m.hasPrevious = first > startDate.date();
    m.hasNext = first < todayMonth;
    char title[16];
    std::snprintf(title, sizeof title, "%04d/%02d", first.year, first.month);
    m.title = title;
    return m;
}

ProfileRules::Chart ProfileRules::ComputeChart(const StatsByDay& stats, const engine::DateTime& today) {
    Chart c;
    for (int k = 0; k < 7; ++k) {
        const engine::DateTime d = today.date().addDays(k - 6);
        ChartDay& day = c.days[static_cast<size_t>(k)];
        day.label = std::to_string(d.month) + "/" + std::to_string(d.day);
        const Data_Stats* row = rowOf(stats, d);
        // A day without a row keeps its label and stays at zero; for today that leaves all of
        // today's figures at zero too.
        if (!row) continue;
        day.newWords = int64_t{row->seed_count} * 10;
        day.reviewWords = int64_t{row->water_review_count()} * 10;
        c.newTotal += day.newWords;
        c.reviewTotal += day.reviewWords;
        c.dayMax = std::max(c.dayMax, day.newWords + day.reviewWords);
        // The last of the seven steps is today, as the offset k - 6 is then 0.
        if (k == 6) {
            c.todayNew = day.newWords;
            c.todayReview = day.reviewWords;
            c.todayEvergreen = int64_t{row->blue_count} * 10;
            c.todaySessions = row->session_num;
            c.todayAccuracy = Percent(row->correct_num, answersOf(*row));
        }
    }
    c.axisMax = AxisMax(c.dayMax);
    return c;
}

ProfileRules::Period ProfileRules::ComputePeriod(int idx, const StatsByDay& stats, const engine::DateTime& today,
                                                 PlotCounts plots) {
    Period p;
    if (idx == 0) {
        p.sown = (int64_t{plots.blue} + plots.green + plots.yellow) * 10;
        p.evergreen = int64_t{plots.blue} * 10;
        // The all-time answers still come from the rows; only the word figures come from the
        // plots.
        for (const auto& [id, row] : stats) {
            p.answers += answersOf(row);
            p.correct += row.correct_num;
        }
        return p;
    }
    // Days before today, which is itself included: 29 gives 30 days. Any index other than 0, 1 or
    // 2 covers today alone.
    const int back = idx == 1 ? 29 : idx == 2 ? 6 : 0;
    for (int k = -back; k <= 0; ++k) {
        const Data_Stats* row = rowOf(stats, today.date().addDays(k));
        if (!row) continue;
        p.sown += int64_t{row->seed_count} * 10;
        p.evergreen += int64_t{row->blue_count} * 10;
        p.answers += answersOf(*row);
        p.correct += row->correct_num;
    }
    return p;
}

int ProfileRules::Percent(int64_t correct, int64_t total) {
    if (total <= 0) return 0;
    // Whole hundreds first, so a share of exactly .5 stays .5 and goes to the even side.
    const float share = static_cast<float>(correct * 100) / static_cast<float>(total);
    // Under the default rounding mode 1 of 8 (12.5) gives 12, while 3 of 8 (37.5) gives 38.
    return static_cast<int>(std::nearbyint(share));
}

std::vector<ProfileRules::Remark> ProfileRules::Remarks(bool checkedInToday, int streak, int longest,
                                                        const Chart& chart, const StatsByDay& stats) {
    std::vector<Remark> r;
    r.push_back({checkedInToday ? 11 : 10, 0});
    // A streak below 2 adds no streak remark.
    if (streak >= 2 && streak <= 6) r.push_back({12, streak});
    else if (streak >= 7 && streak <= 14) r.push_back({13, streak});
    else if (streak >= 15) r.push_back({14, streak});
    if (longest > 14 && streak == longest) r.push_back({15, 0});
    if (chart.todayNew >= 10) r.push_back({16, chart.todayNew});
    if (chart.todayEvergreen >= 10) {
        int64_t all = 0;
        // Today's evergreen words decide whether the remark appears, but its value is the sum over
        // all rows.
        for (const auto& [id, row] : stats) all += int64_t{row.blue_count} * 10;
        r.push_back({17, all});
    }
    if (chart.todayReview >= 10) {
        r.push_back({18, chart.todayReview});
        // These add to remark 18: 60 reviewed words at 92 percent give 18, 19 and 20, while 30
        // words at 50 percent give 18 and 21.
        if (chart.todayReview >= 50 && chart.todayAccuracy >= 90) r.push_back({19, chart.todayAccuracy});
        if (chart.todayReview >= 30 && chart.todayAccuracy >= 60) r.push_back({20, 0});
        else if (chart.todayReview >= 30) r.push_back({21, 0});
    }
    // Dividing by ten turns words back into plots: 30 new and 40 reviewed words give 7.
    if (chart.todaySessions >= 6) r.push_back({22, (chart.todayNew + chart.todayReview) / 10});
    return r;
}

std::string ProfileRules::RemarkText(const Remark& r) {
    if (r.code < 10 || r.code > 22) return {};
    // Terms are numbered from 0, so code 10 reads Turtle_0 and code 22 reads Turtle_12.
    const std::string term = "Statistic/Turtle_" + std::to_string(r.code - 10);
    const std::string value = r.code == 19 ? std::to_string(r.value) : Utilities::FormatQuantity(r.value);
    return engine::Localization::format(term, value);
}

std::string ProfileRules::LongestLine(int longest, const std::string& languageCode) {
    return engine::Localization::get("ObjectInScene/最長連續天數") + (languageCode == "ko" ? ": " : "：") +
           Utilities::FormatQuantity(longest);
}
