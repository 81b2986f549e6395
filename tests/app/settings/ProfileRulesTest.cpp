// The profile page's figures from the day string and the statistics rows:
// the strip, the streaks, the calendar month by month (its edges at a start
// date that is not the 1st and at a day string shorter than the month), the
// chart's axis, the period totals and their rounding, and the turtle's remarks.
#include <gtest/gtest.h>

#include "app/settings/ProfileRules.h"
#include "engine/locale/Localization.h"

namespace {

using engine::DateTime;
using R = ProfileRules;

Data_Stats row(int date, int seed, int water, int review, int blue, int sessions, int correct, int incorrect, int unsure) {
    return Data_Stats::FromRow({date, seed, water, review, blue, sessions, correct, incorrect, unsure});
}

TEST(ProfileRules, LongestStreakIsTheLongestRunAnywhere) {
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"0000", 0}, {"1", 1}, {"0110111", 3}, {"1110111100", 4}, {"111111111111111011", 15},
    };
    for (auto [days, longest] : cases) EXPECT_EQ(R::LongestStreak(days), longest) << days;
}

TEST(ProfileRules, TheStripShowsTheCurrentCycleOfSevenDays) {
    struct Case {
        bool today;
        int streak;
        int dayNumber, slot;
        std::array<bool, 7> marked;
        int firstLabel;
        bool light;
    };
    const Case cases[] = {
        // The first day, nothing learned: slot 1 is today and unmarked.
        {false, 0, 1, 1, {0, 0, 0, 0, 0, 0, 0}, 1, false},
        {true, 1, 1, 1, {1, 0, 0, 0, 0, 0, 0}, 1, false},
        {true, 6, 6, 6, {1, 1, 1, 1, 1, 1, 0}, 1, false},
        // The seventh day checked in: all marked, the light instead of the marker.
        {true, 7, 7, 7, {1, 1, 1, 1, 1, 1, 1}, 1, true},
        // Seven days ending yesterday, today not yet: a new cycle, today its first slot.
        {false, 7, 8, 1, {0, 0, 0, 0, 0, 0, 0}, 8, false},
        {false, 6, 7, 7, {1, 1, 1, 1, 1, 1, 0}, 1, true},
        {true, 16, 16, 2, {1, 1, 0, 0, 0, 0, 0}, 15, false},
    };
    for (const Case& c : cases) {
        const R::Strip s = R::ComputeStrip(c.today, c.streak);
        SCOPED_TRACE(testing::Message() << "today " << c.today << ", streak " << c.streak);
        EXPECT_EQ(s.dayNumber, c.dayNumber);
        EXPECT_EQ(s.todaySlot, c.slot);
        EXPECT_EQ(s.marked, c.marked);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(s.labels[i], c.firstLabel + i);
        EXPECT_EQ(s.light, c.light);
    }
}

TEST(ProfileRules, TheCalendarMonthByMonthAroundTheStartAndToday) {
    // Started on Tuesday 2026-03-17; today is Thursday 2026-04-02.
    const DateTime start{2026, 3, 17}, today{2026, 4, 2};
    //                 17..31 of March (15 days)   1, 2 April
    const std::string days = "110111111111110" "11";
    // March: the 1st is a Sunday. The 16 days before the start lie before the
    // day string (a negative index) and count as not checked in.
    const R::Month march = R::ComputeMonth(days, start, {2026, 3, 20}, today, false);
    EXPECT_EQ(march.firstWeekday, 0);
    ASSERT_EQ(march.days.size(), 31u);
    for (int d = 1; d <= 16; ++d) EXPECT_EQ(march.days[d - 1], R::Missed) << d;
    EXPECT_EQ(march.days[16], R::CheckedIn);  // the 17th
    EXPECT_EQ(march.days[18], R::Missed);     // the 19th
    EXPECT_EQ(march.days[30], R::Missed);     // the 31st
    EXPECT_EQ(march.todayCell, -1);
    EXPECT_FALSE(march.hasPrevious);  // the start's month
    EXPECT_TRUE(march.hasNext);
    EXPECT_EQ(march.title, "2026/03");
    // April: Wednesday the 1st. Today, checked in; the days after it are still to come.
    const R::Month april = R::ComputeMonth(days, start, {2026, 4, 1}, today, true);
    EXPECT_EQ(april.firstWeekday, 3);
    EXPECT_EQ(april.days[0], R::CheckedIn);
    EXPECT_EQ(april.days[1], R::CheckedIn);
    for (int d = 3; d <= 30; ++d) EXPECT_EQ(april.days[d - 1], R::Future) << d;
    EXPECT_EQ(april.todayCell, 3 + 2 - 1);
    EXPECT_TRUE(april.hasPrevious);
    EXPECT_FALSE(april.hasNext);
}

TEST(ProfileRules, YesterdayMissedShowsRepairableOnlyWhileARepairIsPossible) {
    const DateTime start{2026, 5, 1}, today{2026, 5, 10};
    // A day string not yet padded to today: the days past its end count as not checked in.
    const std::string days = "111111110";
    for (bool can : {true, false}) {
        const R::Month m = R::ComputeMonth(days, start, today, today, can);
        EXPECT_EQ(m.days[8], can ? R::Repairable : R::Missed);  // the 9th, yesterday
        EXPECT_EQ(m.days[9], R::Missed) << "today, not yet learned";
        EXPECT_EQ(m.days[10], R::Future);
    }
    // Across a month's end: yesterday is the 31st of the month before.
    const R::Month june = R::ComputeMonth("1", {2026, 5, 30}, {2026, 6, 1}, {2026, 6, 1}, true);
    EXPECT_EQ(june.days[0], R::Missed);
    const R::Month may = R::ComputeMonth("10", {2026, 5, 30}, {2026, 5, 1}, {2026, 6, 1}, true);
    EXPECT_EQ(may.days[29], R::CheckedIn);
    EXPECT_EQ(may.days[30], R::Repairable);
    // Across a year's end, the same.
    const R::Month dec = R::ComputeMonth("110", {2026, 12, 29}, {2026, 12, 1}, {2027, 1, 1}, true);
    EXPECT_EQ(dec.days[29], R::CheckedIn);
    EXPECT_EQ(dec.days[30], R::Repairable);
    EXPECT_FALSE(dec.hasPrevious);
    EXPECT_TRUE(dec.hasNext);
}

TEST(ProfileRules, TheChartsAxisIsAlwaysAboveTheHighestDay) {
    const std::pair<int64_t, int64_t> cases[] = {{0, 50}, {49, 50}, {50, 100}, {99, 100}, {100, 150}, {1230, 1250}};
    for (auto [dayMax, axis] : cases) EXPECT_EQ(R::AxisMax(dayMax), axis) << dayMax;
    EXPECT_EQ(R::AxisLabel(100, 0), 100);
    EXPECT_EQ(R::AxisLabel(100, 5), 0);
    EXPECT_EQ(R::AxisLabel(150, 1), 120);
}

TEST(ProfileRules, TheChartTakesTheLastSevenDaysAndTodaysFigures) {
    R::StatsByDay stats;
    stats[20260310] = row(20260310, 9, 9, 9, 9, 9, 9, 9, 9);  // eight days back: not in the chart
    stats[20260311] = row(20260311, 1, 2, 0, 0, 1, 20, 5, 5);
    stats[20260315] = row(20260315, 0, 3, 2, 0, 2, 40, 5, 5);
    stats[20260317] = row(20260317, 2, 1, 3, 1, 6, 29, 10, 1);
    const R::Chart c = R::ComputeChart(stats, {2026, 3, 17, 9, 30, 0});
    EXPECT_EQ(c.days[0].label, "3/11");
    EXPECT_EQ(c.days[6].label, "3/17");
    EXPECT_EQ(c.days[0].newWords, 10);
    EXPECT_EQ(c.days[0].reviewWords, 20);
    EXPECT_EQ(c.days[1].newWords + c.days[1].reviewWords, 0);
    EXPECT_EQ(c.newTotal, 30);
    EXPECT_EQ(c.reviewTotal, 20 + 50 + 40);
    EXPECT_EQ(c.dayMax, 60);
    EXPECT_EQ(c.axisMax, 100);
    EXPECT_EQ(c.todayNew, 20);
    EXPECT_EQ(c.todayReview, 40);
    EXPECT_EQ(c.todayEvergreen, 10);
    EXPECT_EQ(c.todaySessions, 6);
    EXPECT_EQ(c.todayAccuracy, 72) << "29 of 40 is 72.5, rounded to the even side";
}

TEST(ProfileRules, PeriodsCountTheirDaysAndAccuracyRoundsHalfToEven) {
    R::StatsByDay stats;
    const DateTime today{2026, 3, 17};
    for (int back = 0; back < 40; ++back) {
        const DateTime d = today.addDays(-back);
        const int id = d.year * 10000 + d.month * 100 + d.day;
        stats[id] = row(id, 1, 0, 1, back % 10 == 0 ? 1 : 0, 1, 7, 2, 1);
    }
    const R::PlotCounts plots{5, 20, 7};
    const R::Period all = R::ComputePeriod(0, stats, today, plots);
    EXPECT_EQ(all.sown, 320);
    EXPECT_EQ(all.evergreen, 50);
    EXPECT_EQ(all.answers, 400);
    EXPECT_EQ(all.correct, 280);
    const R::Period month = R::ComputePeriod(1, stats, today, plots);
    EXPECT_EQ(month.sown, 300);       // 30 days, both ends included
    EXPECT_EQ(month.evergreen, 30);   // back 0, 10 and 20
    EXPECT_EQ(month.answers, 300);
    const R::Period week = R::ComputePeriod(2, stats, today, plots);
    EXPECT_EQ(week.sown, 70);
    EXPECT_EQ(week.evergreen, 10);
    EXPECT_EQ(R::ComputePeriod(7, stats, today, plots).sown, 10) << "any other index: today only";
    const std::tuple<int64_t, int64_t, int> shares[] = {{29, 40, 72}, {147, 200, 74}, {0, 10, 0}, {10, 10, 100}, {1, 3, 33}, {5, 0, 0}};
    for (auto [correct, total, percent] : shares) EXPECT_EQ(R::Percent(correct, total), percent) << correct << "/" << total;
}

TEST(ProfileRules, TheTurtlesRemarksThatApplyToday) {
    using Remarks = std::vector<R::Remark>;
    R::Chart quiet;
    EXPECT_EQ(R::Remarks(false, 0, 0, quiet, {}), (Remarks{{10, 0}}));
    EXPECT_EQ(R::Remarks(true, 1, 1, quiet, {}), (Remarks{{11, 0}}));
    EXPECT_EQ(R::Remarks(true, 6, 6, quiet, {}), (Remarks{{11, 0}, {12, 6}}));
    EXPECT_EQ(R::Remarks(false, 14, 20, quiet, {}), (Remarks{{10, 0}, {13, 14}}));
    EXPECT_EQ(R::Remarks(true, 15, 15, quiet, {}), (Remarks{{11, 0}, {14, 15}, {15, 0}}));
    EXPECT_EQ(R::Remarks(true, 14, 14, quiet, {}), (Remarks{{11, 0}, {13, 14}})) << "a record of 14 is not above 14";
    R::StatsByDay stats;
    stats[20260301] = row(20260301, 0, 0, 0, 4, 0, 0, 0, 0);
    stats[20260317] = row(20260317, 0, 0, 0, 2, 0, 0, 0, 0);
    R::Chart busy;
    busy.todayNew = 20;
    busy.todayEvergreen = 20;
    busy.todayReview = 60;
    busy.todayAccuracy = 95;
    busy.todaySessions = 8;
    EXPECT_EQ(R::Remarks(true, 1, 1, busy, stats),
              (Remarks{{11, 0}, {16, 20}, {17, 60}, {18, 60}, {19, 95}, {20, 0}, {22, 8}}));
    busy.todayReview = 30;
    busy.todayAccuracy = 59;
    busy.todaySessions = 5;
    EXPECT_EQ(R::Remarks(true, 1, 1, busy, stats), (Remarks{{11, 0}, {16, 20}, {17, 60}, {18, 30}, {21, 0}}));
}

TEST(ProfileRules, RemarkTextsAndTheLongestLine) {
    engine::Localization::clear();
    engine::Localization::addTerm(0, "Statistic/Turtle_6", {{"zh-TW", "今天學了 {0} 個"}});
    engine::Localization::addTerm(0, "Statistic/Turtle_9", {{"zh-TW", "答對 {0}%"}});
    engine::Localization::addTerm(0, "ObjectInScene/最長連續天數", {{"zh-TW", "最長"}, {"ko", "최장"}});
    engine::Localization::setCurrentLanguage("zh-TW");
    EXPECT_EQ(R::RemarkText({16, 1200}), "今天學了 1,200 個");
    EXPECT_EQ(R::RemarkText({19, 1000}), "答對 1000%") << "the accuracy goes in as plain digits";
    EXPECT_EQ(R::RemarkText({23, 1}), "");
    EXPECT_EQ(R::RemarkText({9, 1}), "");
    EXPECT_EQ(R::LongestLine(1234, "zh-TW"), "最長：1,234");
    engine::Localization::setCurrentLanguage("ko");
    EXPECT_EQ(R::LongestLine(3, "ko"), "최장: 3");
    engine::Localization::clear();
}

}  // namespace
