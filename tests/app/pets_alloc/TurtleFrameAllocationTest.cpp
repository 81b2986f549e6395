// An orchard frame with twelve turtles walking among the hundred plots makes
// no heap allocation once warm: their ticks, walks, meetings, animators and
// effects reuse what they made.
#include <gtest/gtest.h>

#include <vector>

#include "bench/TurtleOrchard.h"
#include "support/CountingAllocator.h"

TEST(TurtleFrameAllocation, TwelveWalkingTurtlesAllocateNothingOnceWarm) {
    TurtleOrchard o("alloc-orchard-turtles", 12);
    o.frames(60 * 60);
    // Walking really happens in the counted span.
    std::vector<LandCell> before;
    for (std::size_t i = 0; i < 12; ++i) before.push_back(o.pets->walker(i)->pos_list()[0]);
    const std::size_t start = testing_support::allocationCount();
    {
        // The counter is live in this program.
        std::vector<int> probe(16, 1);
        EXPECT_GT(testing_support::allocationCount(), start);
    }
    const std::size_t counted = testing_support::allocationCount();
    o.frames(60 * 20);
    const std::size_t made = testing_support::allocationCount() - counted;
    int moved = 0;
    for (std::size_t i = 0; i < 12; ++i) moved += !(o.pets->walker(i)->pos_list()[0] == before[i]);
    EXPECT_GE(moved, 6);
    EXPECT_EQ(made, 0u) << "allocations in 1200 frames";
}
