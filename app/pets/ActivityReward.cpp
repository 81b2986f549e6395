/*
 * Pays the fruit of a picked box, using the pet's play stamp as the record that it was paid. Grant
 * makes all its checks before it writes anything, then stores fruit and stamp in one transaction.
 * The new stamp is what Offered reads, so a later call for the same pet is refused.
 */
#include "app/pets/ActivityReward.h"

#include <algorithm>
#include <string>

#include "app/core/DBManager.h"
#include "app/core/Data_Pet.h"
#include "app/core/Data_Plot.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/StoreClock.h"
#include "app/core/StoreTransaction.h"
#include "engine/core/Log.h"

std::array<int, 3> ActivityReward::Shuffled() {
    // Shuffles a copy, so the boxes hold exactly the amounts that Grant accepts.
    std::array<int, 3> nums = kAmounts;
    ObjectInSceenInfo::ShuffleArray(nums);
    return nums;
}

bool ActivityReward::Offered(const Data_Pet& pet) { return !pet.IsPlay(); }

bool ActivityReward::Grant(Data_Pet& pet, int amount) {
    // Only an exact match passes: 50 is paid, while 0 or 75 is refused with nothing touched.
    if (std::find(kAmounts.begin(), kAmounts.end(), amount) == kAmounts.end()) {
        engine::Log::tagged(engine::LogLevel::Warning, "Pets", "No treasure box holds " + std::to_string(amount) + " fruit.");
        return false;
    }
    if (Data_Plot::orchard_id < 0 || !DBManager::Loaded()) {
        engine::Log::tagged(engine::LogLevel::Warning, "Pets", "No orchard loaded; the turtle's treasure is not paid.");
        return false;
    }
    // A second window of the same turtle (or a replayed tap) must not pay twice.
    if (!Offered(pet)) {
        engine::Log::tagged(engine::LogLevel::Info, "Pets", "Turtle " + std::to_string(pet.pet_id) +
                                                                " was rewarded today already; nothing paid.");
        return false;
    }
    const int64_t before = pet.play_timestamp;
    StoreTransaction act("activity treasure");
    DBManager::IncreaseFruit(amount);
    pet.play_timestamp = StoreClock::now();
    pet.Save();
    if (!act.commit()) {
        // The stamp was already changed in memory, so it is put back by hand; otherwise Offered
        // would count an unpaid treasure as taken.
        pet.play_timestamp = before;
        engine::Log::tagged(engine::LogLevel::Warning, "Pets", "The turtle's treasure could not be stored; it stays offered.");
        return false;
    }
    engine::Log::tagged(engine::LogLevel::Info, "Pets",
                        "Treasure of turtle " + std::to_string(pet.pet_id) + " stored: " + std::to_string(amount) + " fruit.");
    return true;
}
