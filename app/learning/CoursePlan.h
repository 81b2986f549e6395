#pragma once
#include <array>
#include <span>
#include <string_view>

// The learn modes a course session opens in, and the fixed question plans.
// A plan is a string of pairs: a slot digit '0'..'9' (one of the plot's ten
// words, mapped afresh each session) followed by a question type letter.
namespace Constants {
inline constexpr int LearnType_Seed = 0;
inline constexpr int LearnType_Water = 1;
inline constexpr int LearnType_Review = 2;
inline constexpr int LearnType_Look = 3;
}  // namespace Constants

class CoursePlan {
public:
    // A learn card, word with audio -> meaning, meaning -> word,
    // audio only -> meaning, meaning -> one of three recordings.
    static constexpr char16_t TypeA = u'A', TypeB = u'B', TypeC = u'C', TypeE = u'E', TypeF = u'F';

    static constexpr std::string_view seed_pattern = "0A1A0B1B2A0E2B3A4A2F3B4B5A6A4C5B6B7A8A6F7B8B9A8E9B";
    static const std::array<std::string_view, 3> water_pattern_12;
    static const std::array<std::string_view, 2> water_pattern_3;
    static const std::array<std::string_view, 2> water_pattern_4;
    static const std::array<std::string_view, 2> water_pattern_5;
    static const std::array<std::string_view, 2> water_pattern_6;

    // The water plans for a plot level (also used by reviews).
    static std::span<const std::string_view> WaterPatterns(int level);
    // The plan of a session; `pick` chooses among the water plans and is
    // reduced into range. Look mode has none.
    static std::string_view PlanFor(int learnType, int level, int pick);
    static bool IsListening(char16_t type) { return type == TypeE || type == TypeF; }
};
