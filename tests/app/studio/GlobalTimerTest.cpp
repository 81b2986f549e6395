/*
 * Tests a shared game clock and the countdown timers that run on it. The clock takes the wall time
 * at its first read, then adds frame time, and reads the wall time again after more than 60 s of
 * frames or when focus returns. The tests move the device clock and the frames separately to tell
 * these sources apart. Timers report their remaining seconds through one callback and their end
 * through another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/studio/Scripts/Components/GlobalTimer/GlobalTimer.h"
#include "app/studio/Scripts/Utilitys/Utility.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using OrvantaGames::GlobalTimer;
using OrvantaGames::Utility;

namespace {

class GlobalTimerTest : public testing_support::EngineTest {
protected:
    // The expected stamp: UTC seconds plus eight hours, or 28800 s.
    int64_t wall() const { return clock->unixSeconds() + 8 * 3600; }
};

TEST_F(GlobalTimerTest, TimeStampIsUtcPlusEightRoundedHalfToEven) {
    clock->setUnixSeconds(1000.5);
    EXPECT_EQ(Utility::GetTimeStamp(), 1000 + 28800);
    clock->setUnixSeconds(1001.5);
    EXPECT_EQ(Utility::GetTimeStamp(), 1002 + 28800);
    // Past 2038 the stamp keeps counting.
    clock->setUnixSeconds(4102444800.0);  // 2100-01-01
    // The value is beyond the 32-bit limit of 2147483647, so both sides must be 64-bit.
    EXPECT_EQ(Utility::GetTimeStamp(), 4102444800LL + 28800);
    const auto dt = Utility::GetDateTimeFromTimeStamp(Utility::GetTimeStamp());
    EXPECT_EQ(dt.year, 2100);
    // Midnight UTC reads as 8 because the stamp already holds the eight hours.
    EXPECT_EQ(dt.hour, 8);
}

TEST_F(GlobalTimerTest, FirstReadTakesTheWallClockAndFramesAdvanceIt) {
    const int64_t start = wall();
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), start);
    runFor(2.1);
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), start + 2);
    EXPECT_NEAR(GlobalTimer::deltaTime(), 1.0f / 60, 1e-6);
}

TEST_F(GlobalTimerTest, ResynchronisesOnceMoreThanSixtySecondsHavePassed) {
    const int64_t start = GlobalTimer::CurrentTimeStamp();
    // The device clock jumps ahead while frames pass normally: the stamp
    // follows the frames until the summed frame time first exceeds 60 s.
    clock->advanceDeviceClock(500);
    runFor(59.9);
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), start + 59);
    runFor(0.5);
    // 59.9 + 0.5 passes 60 s, so the stamp takes the wall time, which includes both the 500 s jump
    // and the 60 s of frames.
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), start + 500 + 60);
    EXPECT_LT(GlobalTimer::Instance()->secondsSinceResync(), 1.0f);
}

TEST_F(GlobalTimerTest, ResynchronisesWhenTheAppRegainsFocus) {
    const int64_t start = GlobalTimer::CurrentTimeStamp();
    int resumed = 0;
    GlobalTimer::Instance()->OnResume = [&] { ++resumed; };
    engine->setFocused(false);
    clock->advanceDeviceClock(3600);
    frame();
    EXPECT_EQ(resumed, 0);
    // The resume callback runs inside this call, since no frame passes before the checks.
    engine->setFocused(true);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), start + 3600);
}

TEST_F(GlobalTimerTest, TimeScaleZeroStopsTheStamp) {
    const int64_t start = GlobalTimer::CurrentTimeStamp();
    engine->setTimeScale(0);
    // Twice the resync limit, but scaled frame time adds nothing to the stamp or to the sum that
    // triggers a resync.
    runFor(120);
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), start);
}

TEST_F(GlobalTimerTest, CountdownReportsEveryFrameAndCompletesOnce) {
    const int64_t now = GlobalTimer::CurrentTimeStamp();
    std::vector<int64_t> left;
    int completed = 0;
    auto t = GlobalTimer::RegisteTimer("egg", now + 2, [&](int64_t s) { left.push_back(s); }, [&] { ++completed; });
    ASSERT_TRUE(t);
    EXPECT_EQ(left, std::vector<int64_t>{2});  // run once at registration
    runFor(2.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(std::count(left.begin(), left.end(), 0), 1);
    // The tick runs per frame, not per second, so at 60 frames a second the value 1 arrives about
    // 60 times.
    EXPECT_GT(std::count(left.begin(), left.end(), 1), 50);  // the same second in many frames
    EXPECT_TRUE(GlobalTimer::Instance()->timers().empty());
}

TEST_F(GlobalTimerTest, ADueStampCompletesInsideRegistration) {
    int completed = 0;
    std::vector<int64_t> left;
    // The stamp lies 5 s in the past. The tick reports 0 rather than -5, and completion runs
    // before the call returns.
    GlobalTimer::RegisteTimer("due", GlobalTimer::CurrentTimeStamp() - 5, [&](int64_t s) { left.push_back(s); },
                              [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(left, std::vector<int64_t>{0});
    // The finished timer stays listed until the next frame removes it.
    EXPECT_EQ(GlobalTimer::Instance()->timers().size(), 1u);
    frame();
    EXPECT_TRUE(GlobalTimer::Instance()->timers().empty());
}

TEST_F(GlobalTimerTest, DuplicateIdsRenewOrAreRefused) {
    const int64_t now = GlobalTimer::CurrentTimeStamp();
    int firstDone = 0, secondDone = 0;
    auto first = GlobalTimer::RegisteTimer("x", now + 1, {}, [&] { ++firstDone; });
    auto other = GlobalTimer::RegisteTimer("y", now + 1, {}, {});
    // Reusing an id replaces the old timer and disposes it, so its completion callback does not
    // run.
    auto second = GlobalTimer::RegisteTimer("x", now + 1, {}, [&] { ++secondDone; });
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(GlobalTimer::Instance()->timers().back(), second);  // renewed to the end of the list
    engine::Log::Capture log;
    // With false as the last argument a taken id is refused: the result is null, a message is
    // logged, and the existing timer goes on.
    EXPECT_EQ(GlobalTimer::RegisteTimer("x", now + 9, {}, {}, false), nullptr);
    EXPECT_EQ(log.count("Counter with given id is already exist!"), 1u);
    runFor(1.5);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(GlobalTimerTest, EachEngineRunHasItsOwnClock) {
    GlobalTimer::RegisteTimer("run", GlobalTimer::CurrentTimeStamp() + 100, {}, {});
    // Ends the old engine first, because the assignment below would otherwise build the new one
    // while the old one still exists.
    engine.reset();
    engine = std::make_unique<engine::Engine>(clock);
    EXPECT_TRUE(GlobalTimer::Instance()->timers().empty());
}

}  // namespace
