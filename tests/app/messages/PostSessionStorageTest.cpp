// The post-session bookkeeping on its own: what it reads of the user table's
// rows, what it writes back, and its limit and cool-down tests.
#include <gtest/gtest.h>

#include "app/messages/PostSessionMessageStorage.h"

namespace {
using T = PostSessionMessageType;
using S = PostSessionMessageStorage;
const std::string kToday = "20260317";

std::string valueOf(const S::Rows& rows, const std::string& key) {
    for (const auto& [k, v] : rows)
        if (k == key) return v;
    return "<none>";
}

TEST(PostSessionStorage, AFreshInstallPassesEverythingAndWritesTheDateWithTheFirstBooking) {
    S s;
    s.Load({}, kToday);
    // Loading no rows leaves no stored day to match today, and that difference alone marks the
    // bookkeeping changed before anything is booked.
    EXPECT_TRUE(s.IsDirty()) << "the day of the count is new";
    for (T t : {T::fruit, T::wordAmount, T::swishlyapp, T::rate, T::login, T::teacher_1, T::evergreen}) {
        // A time of 0 with a 12-day cool-down still passes, because a kind without a stored show
        // time has nothing to wait for.
        EXPECT_TRUE(s.CheckCooldown(t, 12, 0));
        EXPECT_TRUE(s.CheckCloseAmount(t, 1));
        EXPECT_TRUE(s.CheckConfirmAmount(t, 1));
        EXPECT_TRUE(s.CheckShowedAmount(t, 3));
    }
    EXPECT_TRUE(s.CheckShowedLimit(2, kToday));
    // Taking the rows also clears the changed mark, which is why the second call below comes back
    // empty.
    const auto rows = s.TakeRowsToSave();
    EXPECT_EQ(valueOf(rows, "PostSession_ShowedDate"), kToday);
    EXPECT_EQ(valueOf(rows, "PostSession_ShowedAmount"), "0");
    EXPECT_TRUE(s.TakeRowsToSave().empty()) << "nothing changed since";
}

TEST(PostSessionStorage, EveryBookingIsWrittenAndReadBackTheSame) {
    S s;
    s.Load({}, kToday);
    // Drains the change caused by the new day. Without this the rows taken later could come from
    // the load and would prove nothing about the bookings.
    s.TakeRowsToSave();
    s.SetShowTime(T::teacher_1, 1773738000);
    // The day's total and the count per kind are booked by separate calls. One show needs both,
    // and they end up in separate rows: the total has no kind at the end of its key.
    s.AddShowed(kToday);
    s.AddShowedAmount(T::teacher_1);
    s.AddCloseAmount(T::teacher_1);
    s.AddConfirmAmount(T::rate);
    const auto rows = s.TakeRowsToSave();
    ASSERT_FALSE(rows.empty()) << "a booking marks the bookkeeping changed";
    EXPECT_EQ(valueOf(rows, "PostSession_ShowTime_teacher_1"), "1773738000");
    EXPECT_EQ(valueOf(rows, "PostSession_ShowedAmount_teacher_1"), "1");
    EXPECT_EQ(valueOf(rows, "PostSession_CloseAmount_teacher_1"), "1");
    EXPECT_EQ(valueOf(rows, "PostSession_ConfirmAmount_rate"), "1");
    EXPECT_EQ(valueOf(rows, "PostSession_ShowedAmount"), "1");

    S back;
    // The saved rows carry the same day as this load, so the count is kept and nothing needs
    // writing back.
    back.Load(rows, kToday);
    EXPECT_FALSE(back.IsDirty());
    EXPECT_EQ(back.ShowTimeDict(), s.ShowTimeDict());
    EXPECT_EQ(back.CloseAmountDict(), s.CloseAmountDict());
    EXPECT_EQ(back.ConfirmAmountDict(), s.ConfirmAmountDict());
    EXPECT_EQ(back.ShowedAmountDict(), s.ShowedAmountDict());
    EXPECT_EQ(back.ShowedAmount(), 1);
}

TEST(PostSessionStorage, RowsThatDoNotParseAreSkipped) {
    S s;
    // Each bad row fails in its own way: "Fruit" differs from the kind's name in its capital,
    // "soon" has no number, "12x" has characters after the number, and 99999999999 is above the
    // 32-bit maximum of 2147483647. A bad row is dropped without stopping the rows after it.
    s.Load({{"PostSession_ShowTime_Fruit", "100"},
            {"PostSession_ShowTime_rate", "soon"},
            {"PostSession_ShowTime_wordAmount", "12x"},
            {"PostSession_CloseAmount_login", "99999999999"},
            {"PostSession_ShowTime_evergreen", "5"},
            {"PostSession_ShowTime_evergreen", "7"},
            {"PostSession_ShowedDate", kToday},
            {"PostSession_ShowedAmount", "two"},
            {"loginDays", "111"}},
           kToday);
    EXPECT_EQ(s.ShowTimeDict(), (std::map<T, int64_t>{{T::evergreen, 7}})) << "a later row replaces an earlier";
    EXPECT_TRUE(s.CloseAmountDict().empty()) << "beyond 32 bits";
    EXPECT_EQ(s.ShowedAmount(), 0);
}

TEST(PostSessionStorage, TheDailyCountBelongsToItsDay) {
    S s;
    s.Load({{"PostSession_ShowedDate", "20260316"}, {"PostSession_ShowedAmount", "2"}}, kToday);
    EXPECT_EQ(s.ShowedAmount(), 0) << "another day's count starts again";
    S same;
    same.Load({{"PostSession_ShowedDate", kToday}, {"PostSession_ShowedAmount", "2"}}, kToday);
    // The daily limit is strict: 2 shows stored with a limit of 2 already refuse a third, unlike
    // the maximum per kind in the table test below.
    EXPECT_FALSE(same.CheckShowedLimit(2, kToday));
    // Past midnight in the same run, the new day counts from 0.
    EXPECT_TRUE(same.CheckShowedLimit(2, "20260318"));
    // Just the checks have run since the load, so asking with a later day is enough to start the
    // count again and mark it for saving.
    EXPECT_TRUE(same.IsDirty());
    // The booking lands on the new day's 0 and gives 1, not 3.
    same.AddShowed("20260318");
    EXPECT_EQ(same.ShowedAmount(), 1);
    EXPECT_EQ(same.LoadedDateStr(), "20260318");
}

TEST(PostSessionStorage, LimitsAndCooldownsAsATable) {
    constexpr int64_t t = 1773738000;
    constexpr int64_t day = 86400;
    struct Case {
        const char* what;
        int events;  // closes, confirms or shows stored (-1: none stored)
        int max;
        bool close, confirm, show;
    };
    // With a stored count n and a maximum m above 0, close and show pass while n <= m, confirm
    // while n < m. For n = 1 and m = 1 the first two pass and confirm refuses. A maximum of 0
    // turns the test off, even at 50 stored.
    const Case cases[] = {
        {"nothing stored", -1, 1, true, true, true},
        {"no limit", 50, 0, true, true, true},
        {"one below the maximum", 0, 1, true, true, true},
        {"at the maximum: close and show admit one more", 1, 1, true, false, true},
        {"past the maximum", 2, 1, false, false, false},
        {"show maximum 3 admits a fourth show", 3, 3, true, false, true},
        {"and no fifth", 4, 3, false, false, false},
    };
    for (const Case& c : cases) {
        S s;
        S::Rows rows;
        // For -1 no row is added, so the case covers a kind without an entry, which is not the
        // same input as a stored 0.
        if (c.events >= 0)
            for (const char* prefix : {S::KeyPrefix_CloseAmount, S::KeyPrefix_ConfirmAmount, S::KeyPrefix_ShowedAmount})
                rows.emplace_back(std::string(prefix) + "rate", std::to_string(c.events));
        s.Load(rows, kToday);
        EXPECT_EQ(s.CheckCloseAmount(T::rate, c.max), c.close) << c.what;
        EXPECT_EQ(s.CheckConfirmAmount(T::rate, c.max), c.confirm) << c.what;
        EXPECT_EQ(s.CheckShowedAmount(T::rate, c.max), c.show) << c.what;
    }
    struct Cool {
        const char* what;
        int64_t now;
        int days;
        bool passes;
    };
    const Cool cools[] = {
        {"one second early", t + 10 * day - 1, 10, false},
        {"on the second", t + 10 * day, 10, true},
        {"no cool-down", t, 0, true},
        {"clock moved back", t - 5 * day, 3, false},
        {"clock moved back, time passed again", t + 3 * day, 3, true},
    };
    // The wait ends on the exact second t + days * 86400: for 10 days that is 1773738000 + 864000
    // = 1774602000, and one second less refuses. A clock set back before t gets no special
    // treatment; it waits until that same second.
    for (const Cool& c : cools) {
        S s;
        s.Load({{std::string(S::KeyPrefix_ShowTime) + "fruit", std::to_string(t)}}, kToday);
        EXPECT_EQ(s.CheckCooldown(T::fruit, c.days, c.now), c.passes) << c.what;
        EXPECT_TRUE(s.CheckCooldown(T::rate, c.days, c.now)) << "another kind is never shown";
    }
}

}  // namespace
