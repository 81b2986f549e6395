/*
 * Turns a streak into the seven slots of its current week, and adds up study rows for the summary.
 */
#include "app/orchard/CheckinRules.h"

#include "app/core/Data_Stats.h"
#include "app/core/ObjectInSceenInfo.h"
#include "engine/core/Log.h"

CheckinRules::Slots CheckinRules::Compute(bool today, int streak) {
    Slots s;
    if (streak < 1) {
        engine::Log::tagged(engine::LogLevel::Warning, "CheckIn",
                            "Streak read as " + std::to_string(streak) + "; counted as 1.");
        streak = 1;
    }
    s.streak = streak;
    s.today = today;
    // A multiple of 7 is the week's last day, not its day 0: streak 14 gives count 7 and days 8 to
    // 14, streak 9 gives count 2 and the same days.
    const int count = streak % 7 == 0 ? 7 : streak % 7;
    s.readyIndex = count - 1;
    for (int i = 0; i < 7; ++i) {
        s.ticked[i] = i < s.readyIndex;
        s.dayNumbers[i] = streak - count + 1 + i;
    }
    if (!today) s.marker = Marker::Yesterday;
    else s.marker = s.readyIndex == 6 ? Marker::TodayLight : Marker::Today;
    s.treasure = s.readyIndex == 6;
    return s;
}

std::pair<int64_t, int64_t> CheckinRules::Summary(std::span<const std::pair<int, Data_Stats>> rows) {
    int64_t a = 0, b = 0;
    for (const auto& [date, st] : rows) {
        a += st.seed_count;
        b += st.water_review_count();
    }
    return {a * 10, b * 10};
}

std::array<int, 6> CheckinRules::ShuffledTreasure() {
    // Shuffles a copy, as kTreasure itself is constant.
    std::array<int, 6> nums = kTreasure;
    ObjectInSceenInfo::ShuffleArray(nums);
    return nums;
}
