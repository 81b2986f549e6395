/*
 * Checks the question plans as plain data, without running a session. A plan is a string of pairs,
 * a slot digit followed by a question type letter. The count helper turns it into totals, and the
 * tests compare these by learn type and level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "app/learning/CoursePlan.h"
#include "app/learning/CourseSession.h"

namespace {

struct PlanCounts {
    int questions = 0;
    int listening = 0;
    std::array<int, 10> perSlot{};
};

// Reads two characters per question: "0A1A0B" gives three questions, two of them for slot 0. A
// single character left at the end is ignored.
PlanCounts count(std::string_view plan) {
    PlanCounts c;
    for (size_t i = 0; i + 1 < plan.size(); i += 2) {
        ++c.questions;
        ++c.perSlot[static_cast<size_t>(plan[i] - '0')];
        if (CoursePlan::IsListening(static_cast<char16_t>(plan[i + 1]))) ++c.listening;
    }
    return c;
}

TEST(CoursePlan, SeedPlanAsksEverySlotLearnThenMeaningAndFiveSlotsAThirdTime) {
    const PlanCounts c = count(CoursePlan::PlanFor(Constants::LearnType_Seed, 0, 0));
    EXPECT_EQ(c.questions, 25);
    // Even slots are asked three times and odd ones twice: 5 * 3 + 5 * 2 = 25.
    for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(c.perSlot[static_cast<size_t>(slot)], slot % 2 == 0 ? 3 : 2);
    EXPECT_TRUE(CoursePlan::PlanFor(Constants::LearnType_Look, 3, 0).empty());
}

// Water and review choose their plans by level; every plan asks every slot
// twice, with more listening as the plot grows.
TEST(CoursePlan, WaterPlansByLevel) {
    struct Case {
        int level;
        // The number of plans to choose from at this level; pick runs from 0 to plans - 1.
        size_t plans;
        int minListening, maxListening;
    };
    const Case cases[] = {{0, 3, 5, 7}, {1, 3, 5, 7}, {2, 3, 5, 7}, {3, 2, 5, 7},
                          {4, 2, 9, 10}, {5, 2, 14, 14}, {6, 2, 14, 14}, {7, 2, 14, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_EQ(CoursePlan::WaterPatterns(c.level).size(), c.plans);
        for (int pick = 0; pick < static_cast<int>(c.plans); ++pick) {
            for (int type : {Constants::LearnType_Water, Constants::LearnType_Review}) {
                const auto plan = CoursePlan::PlanFor(type, c.level, pick);
                // Water and review must draw the same plan for the same level and pick.
                EXPECT_EQ(plan, CoursePlan::WaterPatterns(c.level)[static_cast<size_t>(pick)]);
                const PlanCounts n = count(plan);
                EXPECT_EQ(n.questions, 20);
                EXPECT_TRUE(std::all_of(n.perSlot.begin(), n.perSlot.end(), [](int k) { return k == 2; }));
                EXPECT_GE(n.listening, c.minListening);
                EXPECT_LE(n.listening, c.maxListening);
            }
        }
    }
}

}  // namespace
