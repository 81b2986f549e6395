/*
 * Pays a waiting reward into the loaded orchard and takes its date away with it. The public calls
 * only choose the amount and the date's key; grant() does the work, first in the store and then on
 * the date GameManager holds in memory.
 */
#include "app/orchard/RewardGrant.h"

#include <string>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/StoreTransaction.h"
#include "app/orchard/CheckinRules.h"
#include "engine/core/Log.h"

bool RewardGrant::CheckinDay() { return grant(CheckinRules::kDayFruit, "loginRewardDate"); }

bool RewardGrant::CheckinTreasure(int amount) { return grant(amount, "loginRewardDate"); }

bool RewardGrant::FirstSowing() { return grant(kFirstSowingFruit, "reclaimRewardDate"); }

bool RewardGrant::grant(int amount, const char* dateKey) {
    if (Data_Plot::orchard_id < 0 || !DBManager::Loaded()) {
        engine::Log::tagged(engine::LogLevel::Warning, "Reward",
                            std::string("No orchard loaded; the reward behind \"") + dateKey + "\" stays waiting.");
        return false;
    }
    const std::string key = dateKey;
    // The fruit and the cleared date are one act: a reward is paid once.
    StoreTransaction act("reward");
    DBManager::IncreaseFruit(amount);
    DataBaseScript::SaveUserValue(key, "", true);
    // The date in memory goes only after the commit, so a refused store leaves it in place and the
    // caller gets false.
    if (!act.commit()) return false;
    // Each key but "loginRewardDate" falls to the else, so a further kind of date needs its own
    // branch.
    if (key == "loginRewardDate") GameManager::loginRewardDate.clear();
    else GameManager::reclaimRewardDate.clear();
    engine::Log::tagged(engine::LogLevel::Info, "Reward", "+" + std::to_string(amount) + " fruit stored; " + key + " cleared.");
    return true;
}
