/*
 * Holds the fixed water plans and picks one for a session. PlanFor returns the seed plan or an
 * empty view itself, and asks WaterPatterns for the set that suits the level. The views point at
 * string literals, so they stay valid for the whole run.
 */
#include "app/learning/CoursePlan.h"

// The first plan starts with slot 0 as type B, slot 1 as type B, then slot 0 again as type C.
const std::array<std::string_view, 3> CoursePlan::water_pattern_12 = {
    "0B1B0C2B1E3B2C4B3E5B4C6B5F7B6C8B7E9B8C9F", "0B1B2B0C1E3B2F4B3C5B4E6B7B5C8B6F9B8E7C9F",
    "0B1B2B3B1E0C4B2E3F5B4E6B5F7B6C8B7E9B8C9F"};
const std::array<std::string_view, 2> CoursePlan::water_pattern_3 = {"0B1C0C2B1E3C2C4B3E5C4C6B5F7C6C8C7F9C8E9F",
                                                                     "0B1C2B0C1E3C2C4B3E5C4C6B5C7F6B8C7C9C8E9F"};
const std::array<std::string_view, 2> CoursePlan::water_pattern_4 = {"0B1C2B0E1E3B2F4B3E5C4E6B7C5F8B6C9E8C7E9F",
                                                                     "0B1C2B3C1E0E4B2E3F5C4E6B5F7C6F8B7E9C8F9E"};
const std::array<std::string_view, 2> CoursePlan::water_pattern_5 = {"0B1E2B3E1F0E4B2E3F5E4E6C5F7E6E8C7F9C8E9E",
                                                                     "0B1E2C3E4B0E2E1F5E3F4E6C7B5F8E6E9C7E8F9E"};
const std::array<std::string_view, 2> CoursePlan::water_pattern_6 = {"0B1C2E3B1E0F4E2F3E5C4F6E5E7C6F8B7F9E8E9F",
                                                                     "0B1C2E3B4E0F2E1F5C3E4F6E7C5E8B6F9E7F8E9F"};

std::span<const std::string_view> CoursePlan::WaterPatterns(int level) {
    // Level 0 and below also land here, and anything above 5 gets the last set.
    if (level <= 2) return water_pattern_12;
    if (level == 3) return water_pattern_3;
    if (level == 4) return water_pattern_4;
    if (level == 5) return water_pattern_5;
    return water_pattern_6;
}

std::string_view CoursePlan::PlanFor(int learnType, int level, int pick) {
    if (learnType == Constants::LearnType_Seed) return seed_pattern;
    if (learnType != Constants::LearnType_Water && learnType != Constants::LearnType_Review) return {};
    const auto plans = WaterPatterns(level);
    const int n = static_cast<int>(plans.size());
    // The second modulo keeps a negative pick in range: with 3 plans, -1 gives -1, then 2, so the
    // last plan.
    return plans[static_cast<size_t>(((pick % n) + n) % n)];
}
