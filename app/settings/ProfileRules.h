#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/core/Data_Stats.h"
#include "engine/core/DateTime.h"

// The figures of the profile page, from the day string and the day
// statistics rows alone, so each is checked without a screen. Word figures
// are plot counts times ten (a plot holds ten words).
class ProfileRules {
public:
    // Day id -> that day's statistics row.
    using StatsByDay = std::map<int32_t, Data_Stats>;

    // The longest run of checked-in days anywhere in the day string.
    static int LongestStreak(const std::string& days);

    // The seven-slot strip of the current cycle of seven study days.
    struct Strip {
        int dayNumber = 1;  // the streak day today completes
        int todaySlot = 1;  // 1..7
        std::array<bool, 7> marked{};
        std::array<int, 7> labels{};
        bool light = false;  // today is the seventh slot: the light instead of the marker
    };
    static Strip ComputeStrip(bool checkedInToday, int streak);

    // Calendar cell statuses.
    enum Status { Padding = -1, Future = 0, CheckedIn = 1, Missed = 2, Repairable = 3 };
    struct Month {
        int firstWeekday = 0;         // cells before the 1st (Sunday 0)
        std::vector<int> days;        // one status per day of the month
        int todayCell = -1;           // the cell under today's sign, -1 when today is not in this month
        bool hasPrevious = false, hasNext = false;
        std::string title;            // "yyyy/MM"
    };
    // `month` is any day of the month shown. A day before the start date or
    // beyond the day string counts as not checked in.
    static Month ComputeMonth(const std::string& days, const engine::DateTime& startDate, const engine::DateTime& month,
                              const engine::DateTime& today, bool canRepair);

    // The seven-day chart, oldest day first, and today's own figures.
    struct ChartDay {
        std::string label;  // "M/d"
        int64_t newWords = 0, reviewWords = 0;
    };
    struct Chart {
        std::array<ChartDay, 7> days;
        int64_t newTotal = 0, reviewTotal = 0;
        int64_t dayMax = 0, axisMax = 50;
        int64_t todayNew = 0, todayReview = 0, todayEvergreen = 0, todaySessions = 0;
        int todayAccuracy = 0;
    };
    static Chart ComputeChart(const StatsByDay& stats, const engine::DateTime& today);
    // The axis's top for the highest day: always above it, 50 for none.
    static int64_t AxisMax(int64_t dayMax) { return dayMax / 50 * 50 + 50; }
    // Label j of `count` from the top.
    static int64_t AxisLabel(int64_t axisMax, int j) { return axisMax - j * (axisMax / 5); }

    // Period statistics: 0 all time (sown and evergreen from the plots), 1
    // the last 30 days, 2 the last 7 days, both ends included.
    struct Period {
        int64_t sown = 0, evergreen = 0, answers = 0, correct = 0;
    };
    struct PlotCounts {
        int blue = 0, green = 0, yellow = 0;
    };
    static Period ComputePeriod(int idx, const StatsByDay& stats, const engine::DateTime& today, PlotCounts plots);
    // A share in whole percent, rounded half to even in single precision.
    static int Percent(int64_t correct, int64_t total);

    // The turtle's remarks that apply today: (code, value) pairs, in the
    // order they were found; always one of code 10 or 11.
    struct Remark {
        int code = 0;
        int64_t value = 0;
        bool operator==(const Remark&) const = default;
    };
    static std::vector<Remark> Remarks(bool checkedInToday, int streak, int longest, const Chart& chart,
                                       const StatsByDay& stats);
    // The remark's text in the interface language; "" for an unknown code.
    static std::string RemarkText(const Remark& r);
    // The longest-streak line: ": " in Korean, the full-width colon otherwise.
    static std::string LongestLine(int longest, const std::string& languageCode);
};
