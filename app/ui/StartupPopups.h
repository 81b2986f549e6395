#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/core/GameManager.h"
#include "engine/core/DateTime.h"

// The popups that start-up queues: version news (not in Japanese or Korean,
// once per news version), the first-sowing reward, and today's or yesterday's
// unclaimed check-in reward. An older, future or unreadable check-in date is
// no longer claimable and is cleared.
struct StartupPopups {
    static constexpr int kNewsVersion = GameManager::kBuildNewsVersion;

    struct Inputs {
        bool checkNews = true;
        std::string language;
        int newsVersion = 0;
        std::string reclaimRewardDate;
        std::string loginRewardDate;  // "yyyy/MM/dd" or ""
        engine::DateTime today;
    };
    struct Result {
        std::vector<std::string> keys;
        bool clearLoginRewardDate = false;
    };
    static Result decide(const Inputs& in);
    // "yyyy/MM/dd" (one- or two-digit month and day) as a date, or nothing.
    static std::optional<engine::DateTime> parseDate(const std::string& text);
};
