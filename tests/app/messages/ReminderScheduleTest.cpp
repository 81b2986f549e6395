// The reminder schedule on a fixed clock: the daily part, the real-time
// buckets, the follow-ups, the ten-day fill and the 50 cap.
#include <gtest/gtest.h>

#include <vector>

#include "app/messages/ReminderSchedule.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int kOffset = 8 * 3600;  // the learner's zone, UTC+8

// Unix seconds of a local time in the clock's zone.
double local(int h, int m, double s, int offset = kOffset, int day = 17) {
    // toEpochSeconds reads the fields as if they were UTC, so subtracting the offset gives the
    // real instant: 18:00 at UTC+8 becomes 10:00 UTC. The seconds are added as a double to let a
    // case stand half a second before the hour.
    return double(engine::DateTime{2026, 3, day, h, m, 0}.toEpochSeconds() - offset) + s;
}

// A hundred plots whose setters return the orchard, so a case can be chained in one statement. An
// index outside 0 to 99 is not checked.
struct Orchard {
    std::vector<Data_Plot> plots = std::vector<Data_Plot>(100);
    // Leaving out the time stores 0, which also clears a deadline set earlier on that plot.
    Orchard& set(int i, int status, int64_t water = 0) {
        plots[size_t(i)].status = status;
        plots[size_t(i)].next_water_timestamp = water;
        return *this;
    }
    // Changes the status alone; deadlines already set stay in place.
    Orchard& all(int status) {
        for (auto& p : plots) p.status = status;
        return *this;
    }
};

// Studied, streak, idle days and sown count keep their defaults here; a test that depends on them
// sets them on the result.
ReminderSchedule::Inputs inputs(const Orchard& o, bool daily = true, bool realtime = false) {
    ReminderSchedule::Inputs in;
    in.daily = daily;
    in.realtime = realtime;
    in.plots = o.plots;
    return in;
}

using T = ReminderSchedule::Text;

}  // namespace

TEST(ReminderSchedule, TheFirstDailyReminderIsTodayUntilItsTimeHasPassed) {
    struct Case {
        const char* name;
        double now;
        int offset;
        int firstDelay;
    };
    const Case cases[] = {
        {"30 s before 18:00", local(17, 59, 30), kOffset, 30},
        {"10 s after 18:00: tomorrow", local(18, 0, 10), kOffset, int(kDay) - 10},
        {"exactly 18:00: tomorrow, never at once", local(18, 0, 0), kOffset, int(kDay)},
        {"half a second before: tomorrow", local(17, 59, 59.5), kOffset, int(kDay) + 0},
        {"just after midnight", local(0, 0, 5), kOffset, 18 * 3600 - 5},
        {"another zone (UTC+9) reads its own 18:00", local(17, 0, 0, 9 * 3600), 9 * 3600, 3600},
    };
    for (const Case& c : cases) {
        // The clock supplies the zone offset, while the moment the delays are counted from is the
        // one handed to the schedule. The clock's own 0 therefore does not matter.
        engine::ManualClock clock(0, c.offset);
        ReminderSchedule s(clock, c.now);
        Orchard o;
        // Forty days ahead is later than the last of the sixteen reminders, so none of them finds
        // this plot due.
        o.set(0, Data_Plot::Green, int64_t(c.now) + 40 * kDay);
        s.addDaily(inputs(o));
        ASSERT_FALSE(s.entries().empty()) << c.name;
        // Half a second before: 0.5 s truncates to 0, so it goes to tomorrow (86400.5 -> 86400).
        EXPECT_EQ(s.entries().begin()->first, c.firstDelay) << c.name;
        // Fifteen ordinary days and one closing reminder, which comes 15 days after the first. The
        // entries are ordered by delay, so the first and last of them are the two ends of the run.
        EXPECT_EQ(s.entries().size(), 16u) << c.name;
        EXPECT_EQ(s.entries().rbegin()->first, c.firstDelay + 15 * int(kDay)) << c.name;
        EXPECT_EQ(s.entries().rbegin()->second.title, T{"Notify/Stop_Title"}) << c.name;
    }
}

TEST(ReminderSchedule, EachDayHasTheCandidateOfTheTable) {
    // Plot 0 green and due at 20:00 on the 19th: counted from the reminder of
    // the 20th on (day 2 once today's time has passed); plot 1 evergreen so
    // the orchard is mixed.
    const int64_t due19 = int64_t(local(20, 0, 0, kOffset, 19));
    struct Case {
        const char* name;
        double now;
        bool studied;
        int streak, idle;
        bool dueNow;  // a yellow plot: water is due from day 0 on
        std::vector<T> messages;  // days 0, 1, 2
    };
    // The number in the water message is the idle days plus the day's index: idle 3 gives 5 on day
    // 2. In these cases the streak message falls on the first day after the last studied one: day
    // 1 when today was studied and its reminder is still ahead, day 0 when that reminder has
    // passed. If the streak's day was already missed, as in the last case, the water message is
    // used instead.
    const Case cases[] = {
        {"ahead, studied", local(9, 0, 0), true, 4, 0, false,
         {{"Notify/Normal_11_Content", 7}, {"Notify/Normal_3_Content", 4}, {"Notify/Normal_7_Content"}}},
        {"ahead, not studied, streak 3", local(9, 0, 0), false, 3, 1, false,
         {{"Notify/Normal_3_Content", 3}, {"Notify/Normal_7_Content"}, {"Notify/Normal_7_Content"}}},
        {"ahead, not studied, no streak, nothing due", local(9, 0, 0), false, 0, 2, false,
         {{"Notify/Normal_7_Content"}, {"Notify/Normal_7_Content"}, {"Notify/Normal_7_Content"}}},
        {"ahead, not studied, no streak, water due", local(9, 0, 0), false, 0, 2, true,
         {{"Notify/Normal_8_Content", 2}, {"Notify/Normal_8_Content", 3}, {"Notify/Normal_8_Content", 4}}},
        {"passed, studied", local(19, 0, 0), true, 5, 0, false,
         {{"Notify/Normal_3_Content", 5}, {"Notify/Normal_7_Content"}, {"Notify/Normal_8_Content", 2}}},
        {"passed, not studied, nothing due on day 0", local(19, 0, 0), false, 0, 3, false,
         {{"Notify/Normal_7_Content"}, {"Notify/Normal_7_Content"}, {"Notify/Normal_8_Content", 5}}},
        {"passed, not studied, water due", local(19, 0, 0), false, 2, 3, true,
         {{"Notify/Normal_8_Content", 3}, {"Notify/Normal_8_Content", 4}, {"Notify/Normal_8_Content", 5}}},
    };
    for (const Case& c : cases) {
        engine::ManualClock clock(0, kOffset);
        ReminderSchedule s(clock, c.now);
        Orchard o;
        o.set(0, Data_Plot::Green, due19).set(1, Data_Plot::Blue);
        // A yellow plot counts as due without any deadline, so its time can stay 0.
        if (c.dueNow) o.set(2, Data_Plot::Yellow);
        auto in = inputs(o);
        in.studied = c.studied;
        in.streak = c.streak;
        in.idleDays = c.idle;
        // The sown count shows up in one expected message, the first of the studied case whose
        // reminder is still ahead.
        in.sown = 7;
        s.addDaily(in);
        std::vector<T> got;
        // Walks the entries from the earliest delay and keeps three; the other thirteen are left
        // to other tests.
        for (const auto& [delay, e] : s.entries())
            if (got.size() < 3) got.push_back(e.message);
        EXPECT_EQ(got, c.messages) << c.name;
    }
}

TEST(ReminderSchedule, TitlesCountThePlotsDueByEachDay) {
    engine::ManualClock clock(0, kOffset);
    const double now = local(9, 0, 0);
    ReminderSchedule s(clock, now);
    // Now is 09:00, so day 0 is today at 18:00. It counts the yellow plot and plot 1, giving 2.
    // Day 1 adds plot 2, whose deadline was not strictly before 18:00 the day before, giving 3.
    // Day 3 is the 20th and adds plot 3, dry since noon, giving 4.
    Orchard o;
    o.set(0, Data_Plot::Yellow)
        .set(1, Data_Plot::Green, int64_t(local(17, 0, 0)))           // dry before today's 18:00
        .set(2, Data_Plot::Green, int64_t(local(18, 0, 0)))           // dry at 18:00 sharp: not yet
        .set(3, Data_Plot::Green, int64_t(local(12, 0, 0, kOffset, 20)))
        .set(4, Data_Plot::Green, 0);                                 // no deadline: never counted
    s.addDaily(inputs(o));
    std::vector<T> titles;
    for (const auto& [delay, e] : s.entries()) titles.push_back(e.title);
    EXPECT_EQ(titles[0], (T{"Notify/Water_Title", 2}));
    EXPECT_EQ(titles[1], (T{"Notify/Water_Title", 3}));
    EXPECT_EQ(titles[3], (T{"Notify/Water_Title", 4}));

    // Nothing is due at the first reminder: one plot is evergreen and the other has 60 days left.
    // The title then switches to a text without a count instead of showing 0.
    Orchard none;
    none.set(0, Data_Plot::Blue).set(1, Data_Plot::Green, int64_t(now) + 60 * kDay);
    ReminderSchedule quiet(clock, now);
    quiet.addDaily(inputs(none));
    EXPECT_EQ(quiet.entries().begin()->second.title, T{"Notify/WaterAll_Title"});
}

TEST(ReminderSchedule, AnAllUnsownOrAllEvergreenOrchardSaysSoEveryDay) {
    engine::ManualClock clock(0, kOffset);
    // Each status is tested on a whole orchard, where the same title and message replace the day's
    // usual choice on all fifteen days.
    for (auto [status, title, msg] : {std::tuple{int(Data_Plot::Brown), "Notify/AllBrown_Title", "Notify/AllBrown_Msg"},
                                      std::tuple{int(Data_Plot::Blue), "Notify/AllBlue_Title", "Notify/AllBlue_Msg"}}) {
        ReminderSchedule s(clock, local(9, 0, 0));
        Orchard o;
        o.all(status);
        const auto posts = s.build(inputs(o));
        ASSERT_EQ(posts.size(), 50u);
        for (int j = 0; j < 15; ++j) {
            EXPECT_EQ(posts[size_t(j)].title, T{title}) << j;
            EXPECT_EQ(posts[size_t(j)].message, T{msg}) << j;
        }
        // The closing reminder keeps its own title even when the orchard is uniform.
        EXPECT_EQ(posts[15].title, T{"Notify/Stop_Title"});
    }
}

TEST(ReminderSchedule, DailyOnlyIsSixteenDaysAndAFillEveryTenDays) {
    engine::ManualClock clock(0, kOffset);
    ReminderSchedule s(clock, local(17, 59, 30));
    Orchard o;
    o.set(0, Data_Plot::Green, int64_t(local(12, 0, 0, kOffset, 30)));
    const auto posts = s.build(inputs(o));
    ASSERT_EQ(posts.size(), 50u);
    // Ids follow the position in the finished list, starting at 100000, so they also follow the
    // order of the delays.
    for (size_t i = 0; i < posts.size(); ++i) EXPECT_EQ(posts[i].id, 100000 + int(i));
    // The first reminder is 30 s away, so the closing one is at 30 + 15 * 86400 = 1296030 s. The
    // first fill is at 1296030 + 864000 = 2160030 s, and the 34th brings the list to 50.
    const int closing = 30 + 15 * int(kDay);
    EXPECT_EQ(posts[15].delay, closing);
    for (size_t k = 16; k < 50; ++k) {
        EXPECT_EQ(posts[k].delay, closing + int(k - 15) * 864000) << k;
        EXPECT_EQ(posts[k].title, ReminderSchedule::finalTitle());
        EXPECT_EQ(posts[k].message, ReminderSchedule::finalMessage());
    }
}

TEST(ReminderSchedule, RealtimeBucketsFallInTheMinuteAfterTheDeadline) {
    engine::ManualClock clock(0, kOffset);
    // Buckets lie on whole minutes counted from the minute that now is in, but delays count from
    // now itself. The 20 s already gone are why 20 is taken off each expected delay.
    const double now = local(10, 0, 20);  // base is 10:00:00
    const int64_t base = int64_t(local(10, 0, 0));
    ReminderSchedule s(clock, now);
    Orchard o;
    o.set(0, Data_Plot::Green, base + 30)
        .set(1, Data_Plot::Green, base + 100)
        .set(2, Data_Plot::Green, base + 130)
        .set(3, Data_Plot::Yellow)
        .set(4, Data_Plot::Green, base - 500);  // past its deadline, still green
    s.addRealtime(inputs(o, true, true));
    // Five plots make two reminders. The deadlines at 30 and 100 s share the one at 120 s, 130 s
    // goes to 180 s, and the two plots that are already dry get no reminder of their own.
    ASSERT_EQ(s.entries().size(), 2u);
    auto it = s.entries().begin();
    EXPECT_EQ(it->first, 120 - 20);
    // The title counts the plots that dry in this bucket, the message every plot dry by then: two
    // from the bucket, the yellow one and the green one past its deadline make 4.
    EXPECT_EQ(it->second.title, (T{"Notify/Water_RealTime_Title", 2}));
    EXPECT_EQ(it->second.message, (T{"Notify/Water_RealTime_Msg", 4}));
    ++it;
    EXPECT_EQ(it->first, 180 - 20);
    EXPECT_EQ(it->second.title, (T{"Notify/Water_RealTime_Title", 1}));
    // The yellow plot, the green one past its deadline, and these three.
    EXPECT_EQ(it->second.message, (T{"Notify/Water_RealTime_Msg", 5}));
}

TEST(ReminderSchedule, FollowUpsThinOutWhenTheDailyRemindersAreOff) {
    engine::ManualClock clock(0, kOffset);
    const double now = local(10, 0, 20);
    const int64_t base = int64_t(local(10, 0, 0));
    struct Case {
        const char* name;
        Orchard orchard;
        int64_t start;  // where the follow-ups count from
        size_t buckets;
    };
    Orchard empty;
    empty.set(0, Data_Plot::Yellow);
    Orchard growing;
    growing.set(0, Data_Plot::Green, base + 3600).set(1, Data_Plot::Yellow);
    // A deadline exactly on minute 60 is reported at minute 61, so the second case counts its
    // follow-ups from there. Its first one has a delay of 3660 + 86400 - 20 = 90040 s; without a
    // green plot it is 86400 - 20 = 86380 s.
    const Case cases[] = {{"no green plot: from now", empty, base, 0},
                          {"from the last real-time reminder", growing, base + 61 * 60, 1}};
    for (const Case& c : cases) {
        ReminderSchedule s(clock, now);
        const auto posts = s.build(inputs(c.orchard, false, true));
        // The follow-ups do not end the list: the usual fill still brings it to 50.
        ASSERT_EQ(posts.size(), 50u) << c.name;
        const int days[] = {1, 3, 7, 15, 25, 35, 45};
        for (size_t i = 0; i < 7; ++i) {
            const auto& p = posts[c.buckets + i];
            EXPECT_EQ(p.delay, int(c.start + days[i] * kDay - int64_t(now))) << c.name << " " << i;
            // The first four follow-ups speak of dry plots, the last three use the closing text.
            if (i < 4) {
                EXPECT_EQ(p.title, T{"Notify/Brown_RealTime_Title"}) << c.name;
                // Both orchards have one yellow plot, and the second also has the green one that
                // dries in its single bucket. The number of dry plots is therefore the number of
                // buckets plus 1.
                EXPECT_EQ(p.message, (T{"Notify/Brown_RealTime_Msg", c.buckets + 1})) << c.name;
            } else {
                EXPECT_EQ(p.title, ReminderSchedule::finalTitle()) << c.name;
            }
        }
    }
}

TEST(ReminderSchedule, NothingIsLeftWhenBothKindsAreOff) {
    engine::ManualClock clock(0, kOffset);
    ReminderSchedule s(clock, local(10, 0, 0));
    Orchard o;
    // This plot dries in five minutes and would give a real-time reminder if that kind were on.
    // The empty result also shows that the fill adds nothing to an empty schedule.
    o.set(0, Data_Plot::Green, int64_t(local(10, 5, 0)));
    EXPECT_TRUE(s.build(inputs(o, false, false)).empty());
}

TEST(ReminderSchedule, AFullOrchardOfDeadlinesStaysWithinFiftyPosts) {
    // A big learner: 100 green plots drying a minute apart, both kinds on.
    engine::ManualClock clock(0, kOffset);
    const double now = local(9, 0, 0);
    Orchard o;
    // The deadlines run from 300 s to 300 + 99 * 60 = 6240 s after 09:00, far more separate
    // minutes than there is room for, and all before the first daily reminder at 18:00.
    for (int i = 0; i < 100; ++i) o.set(i, Data_Plot::Green, int64_t(now) + 300 + i * 60);
    ReminderSchedule s(clock, now);
    const auto posts = s.build(inputs(o, true, true));
    ASSERT_EQ(posts.size(), 50u);
    int buckets = 0;
    for (const auto& p : posts) buckets += p.title.term == "Notify/Water_RealTime_Title";
    // The sixteen daily entries are already counted when the buckets are added, so 29 fit before
    // the schedule holds 45. The last five posts are of other kinds.
    EXPECT_EQ(buckets, 45 - 16);  // buckets stop once the schedule holds 45
    // Strictly rising delays mean that no two posts fall on the same second, even with both kinds
    // mixed.
    for (size_t i = 1; i < posts.size(); ++i) EXPECT_LT(posts[i - 1].delay, posts[i].delay);
    EXPECT_EQ(posts.front().id, 100000);
    EXPECT_EQ(posts.back().id, 100049);
    for (const auto& p : posts) EXPECT_GT(p.delay, 0);
}

TEST(ReminderSchedule, UnknownKindsGiveAnEmptyMessage) {
    // An unknown kind drops the number too: the result equals a text with neither key nor
    // argument.
    EXPECT_EQ(ReminderSchedule::dayMessage(5, 3), T{});
    // Kind 22 picks the key ending in 11, so kinds must not be read as the numbers in the keys.
    EXPECT_EQ(ReminderSchedule::dayMessage(22, 70), (T{"Notify/Normal_11_Content", 70}));
}
