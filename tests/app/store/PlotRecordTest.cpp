/*
 * Pins down the time rules of a single plot record: when it dries, when fruit shows, how a session
 * changes its level and wait, and how harvests missed while away are caught up. Most tests build a
 * record in memory and pass explicit times around T, so each boundary is exact to the second. The
 * catch-up tests need the store fixture, because GodAndTimeCheck takes no current time and reads
 * the engine's clock instead. Catch-up settles past harvests first; CheckAndUpdate then turns the
 * plot dry if its deadline has passed.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/core/Data_Plot.h"

using store_test::StoreTest;

namespace {

constexpr int64_t T = 1800000000;

// Plot 5 with speed_up fixed at 0. Level 2 is the default because most cases here depend only on
// status and times.
Data_Plot plot(int status, int64_t water, int64_t fruit, int hasFruit = 0, int64_t shown = 0, int level = 2) {
    Data_Plot p;
    p.SetData(5, status, level, water, fruit, hasFruit, 0, shown);
    return p;
}

// Drying includes the deadline second, while fruit on a living plot shows only after its due
// second. At the moment of drying, fruit due up to the deadline is still shown and later fruit is
// lost: due T with deadline T shows, due T + 1 does not, even when checked at T + 5.
TEST(PlotRecord, CheckAndUpdateAtAndAroundEveryDeadline) {
    struct Case {
        const char* name;
        Data_Plot before;
        int64_t at;
        bool changed;
        int status, hasFruit;
        int64_t shown, nextFruit;
    };
    const Case cases[] = {
        {"green dries at its deadline", plot(1, T, 0), T, true, 2, 0, 0, 0},
        {"green one second early stays", plot(1, T, 0), T - 1, false, 1, 0, 0, 0},
        {"fruit due at the deadline shows on the dry plot", plot(1, T, T), T, true, 2, 1, T, 0},
        {"fruit due after the deadline is dropped", plot(1, T, T + 1), T + 5, true, 2, 0, 0, 0},
        {"fruit due now does not show yet", plot(1, T + 100, T), T, false, 1, 0, 0, T},
        {"fruit shows one second later", plot(1, T + 100, T), T + 1, true, 1, 1, T, 0},
        {"blue never dries, grows fruit", plot(3, T - 999, T), T + 1, true, 3, 1, T, 0},
        {"green with deadline 0 never dries", plot(1, 0, 0), T, false, 1, 0, 0, 0},
        {"brown is left alone", plot(0, T - 5, T - 5), T, false, 0, 0, 0, T - 5},
        {"yellow is left alone", plot(2, T - 5, T - 5), T, false, 2, 0, 0, T - 5},
    };
    for (const Case& c : cases) {
        Data_Plot p = c.before;
        EXPECT_EQ(p.CheckAndUpdate(c.at), c.changed) << c.name;
        EXPECT_EQ(p.status, c.status) << c.name;
        EXPECT_EQ(p.has_fruit, c.hasFruit) << c.name;
        EXPECT_EQ(p.fruit_show_timestamp, c.shown) << c.name;
        EXPECT_EQ(p.next_fruit_timestamp, c.nextFruit) << c.name;
    }
}

TEST(PlotRecord, HarvestKeepsTheNewSchedule) {
    Data_Plot p = plot(1, T + 999999, 0, 1, T);
    // The new schedule is set before the old fruit is removed, so AddFruit(false, 0) must not
    // clear next_fruit_timestamp. The sped-up wait is 41400 seconds, half of the usual 82800.
    p.NextFruitTime(true, T + 10);
    p.AddFruit(false, 0);
    EXPECT_EQ(p.next_fruit_timestamp, T + 10 + 41400);
    EXPECT_EQ(p.speed_up, 1);
    EXPECT_EQ(p.has_fruit, 0);
}

TEST(PlotRecord, IdsFollowTheOrchard) {
    // SetData reads the static orchard id, so it is set first. Key 1499 times ten gives the plot's
    // first word id, 14990, and the range of ten ends at 14999.
    Data_Plot::orchard_id = 14;
    Data_Plot p;
    p.SetData(99, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(p.db_id, 1499);
    EXPECT_EQ(p.content_start_id, 14990);
    EXPECT_EQ(p.content_end_id, 14999);
    EXPECT_EQ(Data_Plot::EnglishContentRange(3), std::make_pair(3000, 3999));
    Data_Plot::orchard_id = -1;
}

TEST(PlotRecord, LevelAndWaitForEveryLevelAndMistakeCount) {
    const auto& table = WindowCourseScript::level_wait_time;
    for (int level = 0; level <= 6; ++level) {
        for (int m = 0; m <= 10; ++m) {
            // Level 0 rises whatever the mistakes, levels 1 to 5 rise with at most 3, and level 6
            // needs at most 1 to reach the top.
            const bool rises = (level == 6 && m <= 1) || (level < 6 && (level == 0 || m <= 3));
            const int next = rises ? level + 1 : level;
            const auto r = Data_Plot::NextLevelAndWait(level, m);
            EXPECT_EQ(r.level, next) << level << "/" << m;
            // Level 7 is evergreen and has no drying wait to compare.
            if (next == 7) continue;
            // The table's seconds times the factor (10 - m) / 10, at least 0.05, as exact decimals.
            const int64_t tenths = m == 10 ? 5 : (10 - m) * 10;  // factor in hundredths
            int64_t wait = table[static_cast<size_t>(next)] * tenths / 100;
            // Only a plot that failed to rise has its wait capped, at two days, so a weak result
            // on a high level comes back soon. Level 6 with 2 mistakes would give 1206000 x 0.8 =
            // 964800 and is cut to 172800.
            if (!rises) wait = std::min<int64_t>(wait, 172800);
            EXPECT_EQ(r.wait, wait) << level << "/" << m;
        }
    }
    EXPECT_EQ(Data_Plot::NextLevelAndWait(0, 10).wait, 2160);  // 0.05 x 43200
    EXPECT_EQ(Data_Plot::NextLevelAndWait(5, 4).wait, 172800);
    EXPECT_EQ(Data_Plot::NextLevelAndWait(6, 2).level, 6);
    EXPECT_EQ(Data_Plot::NextLevelAndWait(6, 2).wait, 172800);
    EXPECT_EQ(Data_Plot::NextLevelAndWait(1, 3).wait, 82800 * 7 / 10);
}

TEST(PlotRecord, SessionsMoveStatusAndDeadline) {
    Data_Plot sown = plot(0, 0, 0, 0, 0, 0);
    // Ten mistakes still lift a sown plot to level 1, with the shortest factor: 43200 x 0.05 =
    // 2160 seconds.
    EXPECT_TRUE(sown.ApplySession(0, 10, T, T - 100));
    EXPECT_EQ(sown.status, 1);
    EXPECT_EQ(sown.level, 1);
    EXPECT_EQ(sown.next_water_timestamp, T + 2160);

    Data_Plot top = plot(2, T - 10, 0, 0, 0, 6);
    // One mistake is still allowed at level 6, so the plot turns evergreen. From then on
    // next_water_timestamp holds the time of the last session, not a deadline.
    EXPECT_TRUE(top.ApplySession(1, 1, T, T - 100));
    EXPECT_EQ(top.status, 3);
    EXPECT_EQ(top.level, 7);
    EXPECT_EQ(top.next_water_timestamp, T);

    // A second review on the same local day changes nothing.
    EXPECT_FALSE(top.ApplySession(2, 0, T + 50, T - 100));
    EXPECT_EQ(top.next_water_timestamp, T);
    // The last argument acts as the start of the local day. T lies before T + 86300, so this
    // review counts as a new day; in the call before, T was later than T - 100 and the review was
    // refused.
    EXPECT_TRUE(top.ApplySession(2, 0, T + 90000, T + 86300));
    EXPECT_EQ(top.next_water_timestamp, T + 90000);
}

class CatchUpTest : public StoreTest {
protected:
    int64_t now() const { return static_cast<int64_t>(clock->unixSecondsPrecise()); }
};

TEST_F(CatchUpTest, NothingBeforeTheTurtleWorks) {
    const int64_t n = now();
    Data_Plot p = plot(3, n - 100, n - 80000, 0, 0, 7);
    const Data_Plot before = p;
    // The first argument limits how far harvesting reaches. The fruit came due at n - 80000, after
    // the limit n - 90000, so nothing is taken and the whole row must stay unchanged.
    EXPECT_EQ(p.GodAndTimeCheck(n - 90000, 0), 0);
    EXPECT_EQ(p.Row(), before.Row());
}

TEST_F(CatchUpTest, HundredDaysAwayStopAtSixtyAndRestartFromNow) {
    const int64_t n = now();
    // A normal cycle is 82800 seconds of growth plus 3600 until the harvest, one day in all. A
    // hundred days would give about a hundred harvests; the count stops at 60 and the next fruit
    // is scheduled from now instead of from the old times.
    Data_Plot p = plot(3, n - 100 * 86400, n - 100 * 86400, 0, 0, 7);
    EXPECT_EQ(p.GodAndTimeCheck(INT64_MAX, 0), 60);
    EXPECT_EQ(p.next_fruit_timestamp, n + 82800);
    EXPECT_EQ(p.speed_up, 0);
}

TEST_F(CatchUpTest, TimeTurtleShortensTheCyclesItCovers) {
    const int64_t n = now();
    // The window of 100000 seconds has room for two harvests: the fruit after the second is due at
    // f + 131400, which is still ahead.
    const int64_t f = n - 100000;
    Data_Plot p = plot(3, f, f, 0, 0, 7);
    // Harvests at f+3600 (sped, next f+3600+41400) and f+48600 (not sped, next f+48600+82800).
    EXPECT_EQ(p.GodAndTimeCheck(INT64_MAX, f + 10000), 2);
    EXPECT_EQ(p.next_fruit_timestamp, f + 48600 + 82800);
    EXPECT_EQ(p.speed_up, 0);
}

TEST_F(CatchUpTest, GreenPlotThatDriedWhileAwayCountsOnceAndEndsDry) {
    const int64_t n = now();
    const int64_t deadline = n - 50000;
    // The fruit is harvested exactly at the deadline, 3600 seconds after it came due. The next one
    // would be due past the deadline, so no new time is set.
    Data_Plot p = plot(1, deadline, deadline - 3600);
    EXPECT_EQ(p.GodAndTimeCheck(INT64_MAX, 0), 1);
    EXPECT_EQ(p.next_fruit_timestamp, 0);
    p.CheckAndUpdate(n);
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.has_fruit, 0);
    EXPECT_EQ(p.next_fruit_timestamp, 0);
}

TEST_F(CatchUpTest, ShownFruitOnADryPlotIsTakenWithoutANewCycle) {
    const int64_t n = now();
    Data_Plot p = plot(2, n - 9000, 0, 1, n - 3601);
    EXPECT_EQ(p.GodAndTimeCheck(INT64_MAX, 0), 1);
    EXPECT_EQ(p.has_fruit, 0);
    EXPECT_EQ(p.fruit_show_timestamp, 0);
    EXPECT_EQ(p.next_fruit_timestamp, 0);
    // Fruit must have been shown for more than 3600 seconds to be taken: 3601 is enough, exactly
    // 3600 is not.
    Data_Plot young = plot(2, n - 9000, 0, 1, n - 3600);
    EXPECT_EQ(young.GodAndTimeCheck(INT64_MAX, 0), 0);
    EXPECT_EQ(young.has_fruit, 1);
}

TEST_F(CatchUpTest, MirrorOnlyWhileLoggedIn) {
    Data_Plot::orchard_id = 2;
    Data_Plot p;
    p.SetData(7, 1, 1, 100, 200, 0, 0, 0);
    SqlArgs args;
    // The values travel in `args` and the text holds only placeholders. The trailing comma lets
    // several rows be strung together in one statement.
    EXPECT_EQ(p.GetSaveSQL(args), "(?, ?, ?, ?, ?, ?, ?, ?, ?),");
    EXPECT_EQ(args.size(), 9u);
    EXPECT_TRUE(GameManager::RT_Data_Backup.PlotDataRecord.empty());
    login();
    p.Save();
    // The second save must replace the mirrored row, not append one, so the backup still holds
    // nine values, now with level 2.
    p.level = 2;
    p.Save();
    EXPECT_EQ(GameManager::RT_Data_Backup.PlotDataRecord,
              (std::vector<int64_t>{207, 7, 1, 2, 100, 200, 0, 0, 0}));
    Data_Plot::orchard_id = -1;
}

}  // namespace
