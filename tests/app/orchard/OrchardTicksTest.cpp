#include <gtest/gtest.h>

#include "app/orchard/OrchardTicks.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace {

struct TicksTest : ::testing::Test {
    engine::Engine e{std::make_shared<engine::ManualClock>()};
    OrchardTicks ticks;
    int harvests = 0, uploads = 0;

    void start() {
        ticks.start([this] { ++harvests; }, [this] { ++uploads; });
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) e.stepManual(0.25);
    }
};

TEST_F(TicksTest, HarvestEveryThirtyAndUploadEveryFiveSeconds) {
    start();
    run(31);
    EXPECT_EQ(harvests, 1);
    EXPECT_EQ(uploads, 6);
    // A refresh replaces both loops instead of adding to them.
    start();
    run(30.5);
    EXPECT_EQ(harvests, 2);
    EXPECT_EQ(uploads, 12);
    ticks.kill();
    run(60);
    EXPECT_EQ(harvests, 2);
}

TEST_F(TicksTest, PausedUploadStaysPausedAcrossARefresh) {
    start();
    run(5.5);
    ASSERT_EQ(uploads, 1);
    ticks.pauseUpload(true);
    run(10);
    EXPECT_EQ(uploads, 1);
    start();  // the orchard refreshes while the account page is open
    run(10);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(harvests, 0);
    run(21);
    EXPECT_EQ(harvests, 1);  // the harvest tick runs on regardless
    ticks.pauseUpload(false);
    run(5.5);
    EXPECT_EQ(uploads, 2);
}

}  // namespace
