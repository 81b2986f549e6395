/*
 * Builds the streak report as one JSON string, with the streak from GetLoginDays and a new id for
 * each call.
 */
#include "app/settings/CheckinStreakReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/core/DBManager.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"

std::string CheckinStreakReport::Capture() {
    bool today = false;
    int streak = 0;
    GameManager::GetLoginDays(today, streak);
    nlohmann::ordered_json j;
    j["version"] = 1;
    j["id"] = DBManager::NewGuid();
    j["days"] = streak;
    // Rounded down to whole milliseconds: 12.3456 seconds gives 12345.
    j["reportedAt"] = static_cast<int64_t>(std::floor(StoreClock::clock().unixSecondsPrecise() * 1000.0));
    return j.dump();
}
