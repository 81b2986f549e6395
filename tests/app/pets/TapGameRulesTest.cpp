// The tap games' step formulas, step by step.
#include <gtest/gtest.h>

#include "app/pets/FillBarRules.h"
#include "app/pets/FixedStep.h"
#include "app/pets/FruitCounterRules.h"
#include "app/pets/RaceRules.h"
#include "app/pets/SpinRules.h"

namespace {

TEST(TapGames, RaceSlowsToAStopWithoutTapsAndSteadyTapsReachTheFinish) {
    RaceRules race;
    for (int i = 0; i < 5; ++i) race.tap();
    EXPECT_FLOAT_EQ(race.targetPositionX, 40);
    EXPECT_GT(race.speed, 1);
    for (int i = 0; i < 2000; ++i) race.step();
    EXPECT_EQ(race.speed, 0) << "a started turtle slows to a stop";
    EXPECT_FALSE(race.isOver);
    const float stopped = race.targetPositionX;
    race.step();
    EXPECT_EQ(race.targetPositionX, stopped);
    // A tap every five steps (ten a second) carries it to the finish.
    race.reset();
    int steps = 0;
    while (!race.isOver && steps < 100000) {
        if (steps % 5 == 0) race.tap();
        race.step();
        ++steps;
        EXPECT_LE(race.speed, RaceRules::kMaxSpeed);
    }
    EXPECT_TRUE(race.isOver);
    EXPECT_EQ(race.targetPositionX, 600);
    EXPECT_EQ(race.turtleX(), 300);
    race.tap();
    race.step();
    EXPECT_EQ(race.targetPositionX, 600) << "taps after the finish do nothing";
    // Speed steps: +0.4 below 0.5, +0.32 below 1, then +0.24, never past 8.
    RaceRules fast;
    fast.tap();
    EXPECT_FLOAT_EQ(fast.speed, 0.4f);
    fast.tap();
    EXPECT_FLOAT_EQ(fast.speed, 0.8f);
    fast.tap();
    EXPECT_FLOAT_EQ(fast.speed, 1.12f);
    fast.tap();
    EXPECT_FLOAT_EQ(fast.speed, 1.36f);
    for (int i = 0; i < 100; ++i) fast.tap();
    EXPECT_FLOAT_EQ(fast.speed, 8);
}

TEST(TapGames, SpinShowsAtMostTenAndKeepsTurningOnceOver) {
    SpinRules spin;
    EXPECT_TRUE(spin.tap()) << "the first tap starts the spin";
    EXPECT_FLOAT_EQ(spin.speed, 0.6f);
    EXPECT_FALSE(spin.tap());
    EXPECT_FLOAT_EQ(spin.speed, 1.1f);
    // Without taps it winds down to 0, never below.
    for (int i = 0; i < 500; ++i) spin.step();
    EXPECT_EQ(spin.speed, 0);
    EXPECT_EQ(spin.speed_2, 0);
    // Hard tapping: the shown speed climbs to 10.00 and no further.
    int steps = 0;
    while (!spin.isOver && steps < 100000) {
        spin.tap();
        spin.step();
        EXPECT_LE(spin.speed_2, 10);
        ++steps;
    }
    EXPECT_TRUE(spin.isOver);
    EXPECT_EQ(spin.speed_2, 10);
    spin.tap();
    spin.step();
    EXPECT_EQ(spin.speed_2, 10);
    EXPECT_FLOAT_EQ(spin.turn(0.02f), 8 * 100 * 0.02f) << "over, it keeps turning at that speed";
    // A new game in the same component does not count as a first tap again.
    spin.reset();
    EXPECT_FALSE(spin.tap());
}

TEST(TapGames, TheBarDrainsEachStepAndFillsOnce) {
    FillBarRules bar;
    EXPECT_FALSE(bar.AddValue());
    EXPECT_FLOAT_EQ(bar.value, 0.02f);
    bar.step();
    EXPECT_FLOAT_EQ(bar.value, 0.02f - 0.0007f);
    for (int i = 0; i < 100; ++i) bar.step();
    EXPECT_EQ(bar.value, 0) << "never below empty";
    // Steps of the tap: 0.02 up to 0.06, 0.015 up to 0.25, then 0.01.
    bar.reset();
    for (int i = 0; i < 3; ++i) bar.AddValue();
    EXPECT_FLOAT_EQ(bar.value, 0.06f);
    bar.AddValue();
    EXPECT_FLOAT_EQ(bar.value, 0.075f);
    // Tapping faster than it drains fills it; the tap that fills it finishes it once.
    int finishes = 0, taps = 0;
    while (!bar.isFinish && taps < 1000) {
        finishes += bar.AddValue();
        bar.step();
        ++taps;
    }
    EXPECT_TRUE(bar.isFinish);
    for (int i = 0; i < 10; ++i) finishes += bar.AddValue();
    EXPECT_EQ(finishes, 1);
    const float full = bar.value;
    bar.step();
    EXPECT_EQ(bar.value, full) << "a finished bar no longer drains";
    EXPECT_EQ(bar.shown(), 1);
}

TEST(TapGames, TheFruitCounterShowsOneFruitATapAndStopsAtTheLast) {
    FruitCounterRules fruits;
    fruits.count = 3;
    EXPECT_EQ(fruits.tap(), 0);
    EXPECT_EQ(fruits.tap(), 1);
    EXPECT_FALSE(fruits.done());
    EXPECT_EQ(fruits.tap(), 2);
    EXPECT_TRUE(fruits.done());
    EXPECT_EQ(fruits.tap(), -1);
    EXPECT_EQ(fruits.which, 3);
    fruits.reset();
    EXPECT_EQ(fruits.tap(), 0);
}

TEST(TapGames, TheFixedStepSpendsFrameTimeInWholeSteps) {
    FixedStep step;
    EXPECT_EQ(step.advance(1.0 / 60), 0);
    EXPECT_EQ(step.advance(1.0 / 60), 1);
    int total = 1;
    for (int i = 0; i < 58; ++i) total += step.advance(1.0 / 60);
    EXPECT_EQ(total, 50) << "50 steps a second whatever the frame rate";
    EXPECT_EQ(step.advance(0.1), 5);
}

}  // namespace
