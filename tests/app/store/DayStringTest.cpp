/*
 * Checks the login history, a text with one character per day counted from startDate, where 1 is a
 * day with a login and 0 a day without. Reading it first pads it with zeros up to the local day of
 * the test clock, so each test sets text, start date and clock to fit together. The streak, the
 * days away and the total are then derived from the same text.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "engine/core/Log.h"

using store_test::StoreTest;

namespace {

class DayStringTest : public StoreTest {
protected:
    // Sets the string so that its last character is today.
    void endingToday(const std::string& days) {
        GameManager::loginDays = days;
        const auto today = engine::localNow(*clock).date();
        // The first character is the start day itself, so a text of four characters starts three
        // days before today.
        GameManager::startDate = GameManager::FormatDayText(today.addDays(1 - static_cast<int>(days.size())));
    }
};

TEST_F(DayStringTest, ReadsTodayAndTheStreak) {
    struct Case {
        std::string days;
        bool isLogin;
        int count, nonLogin, total;
    };
    // A zero for today does not end the streak, as the day is not over: 01110 still counts 3. A
    // zero for yesterday does, so 1000 gives 0.
    const Case cases[] = {
        {"0", false, 0, 1, 0},     {"0111", true, 3, 0, 3},  {"01110", false, 3, 1, 3},
        {"1000", false, 0, 3, 1},  {"0000", false, 0, 4, 0}, {"11111", true, 5, 0, 5},
        {"111110", false, 5, 1, 5}, {"1", true, 1, 0, 1},
    };
    for (const Case& c : cases) {
        endingToday(c.days);
        // Both outputs start with wrong values, so one that is not written fails the check.
        bool isLogin = !c.isLogin;
        int count = -1;
        GameManager::GetLoginDays(isLogin, count);
        EXPECT_EQ(isLogin, c.isLogin) << c.days;
        EXPECT_EQ(count, c.count) << c.days;
        EXPECT_EQ(GameManager::GetConsecutiveNonLoginDays(), c.nonLogin) << c.days;
        EXPECT_EQ(GameManager::GetTotalLoginDays(), c.total) << c.days;
        EXPECT_EQ(GameManager::loginDays, c.days);
    }
}

TEST_F(DayStringTest, DaysAwayArePaddedAndBreakTheStreak) {
    endingToday("0111");
    clock->advance(3 * 86400);
    bool isLogin = true;
    int count = -1;
    GameManager::GetLoginDays(isLogin, count);
    // Three days passed, so three zeros are added, the last of them for today.
    EXPECT_EQ(GameManager::loginDays, "0111000");
    EXPECT_FALSE(isLogin);
    EXPECT_EQ(count, 0);
    GameManager::loginDays.back() = '1';
    GameManager::GetLoginDays(isLogin, count);
    EXPECT_EQ(count, 1);
}

TEST_F(DayStringTest, PadStopsAtTheLocalDay) {
    GameManager::startDate = "2026/03/17";
    GameManager::loginDays.clear();
    EXPECT_EQ(GameManager::PadLoginDays(), 1);
    // 17:00 local; seven hours later it is the next local day.
    clock->advance(7 * 3600 - 1);
    // One second before midnight the day count is still 1; the next second starts day two.
    EXPECT_EQ(GameManager::PadLoginDays(), 1);
    clock->advance(1);
    EXPECT_EQ(GameManager::PadLoginDays(), 2);
    EXPECT_EQ(GameManager::loginDays, "00");
}

TEST_F(DayStringTest, ClockSetBackLeavesTheStringAlone) {
    GameManager::loginDays = "0110";
    GameManager::startDate = "2026/03/14";
    // Puts today well before startDate, where the day count would be negative. Padding answers 0
    // and keeps the text, and the total still counts its two logins.
    clock->setUnixSeconds(static_cast<double>(store_test::kStart) - 30.0 * 86400);
    engine::Log::Capture cap;
    bool isLogin = true;
    int count = -1;
    EXPECT_EQ(GameManager::PadLoginDays(), 0);
    GameManager::GetLoginDays(isLogin, count);
    EXPECT_FALSE(isLogin);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GameManager::GetConsecutiveNonLoginDays(), 0);
    EXPECT_EQ(GameManager::GetTotalLoginDays(), 2);
    EXPECT_EQ(GameManager::loginDays, "0110");
    EXPECT_TRUE(cap.contains("after today"));
    GameManager::CheckLoginDays();
    EXPECT_EQ(hooks->profileLooks.back(), false);
}

TEST_F(DayStringTest, LongerStringThanTheDayCountIsKept) {
    GameManager::loginDays = "0101100";
    GameManager::startDate = "2026/03/15";
    // From the 15th to the 17th are three days, though the text has seven characters.
    EXPECT_EQ(GameManager::PadLoginDays(), 3);
    EXPECT_EQ(GameManager::loginDays, "0101100");
    bool isLogin = false;
    int count = 0;
    GameManager::GetLoginDays(isLogin, count);
    EXPECT_FALSE(isLogin);
    // The first three characters, 010, are read: no login today, one yesterday. Reading from the
    // end of the text would give 0.
    EXPECT_EQ(count, 1);
}

}  // namespace
