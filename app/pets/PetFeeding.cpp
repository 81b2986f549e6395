/*
 * Works out what one tap would feed a turtle and carries it out. Feed takes its amount and verdict
 * from Offered, so the offer shown and the meal given follow the same rule.
 */
#include "app/pets/PetFeeding.h"

#include <algorithm>
#include <string>

#include "app/core/DBManager.h"
#include "app/core/Data_Pet.h"
#include "app/core/Data_Plot.h"
#include "engine/core/Log.h"

PetFeeding::Offer PetFeeding::Offered(Data_Pet& pet, int fruit) {
    pet.UpdateSatiety();
    Offer o;
    // With 3 points left to full, feed_num is 3. If there are then only 2 fruits the state is
    // Short, since a meal is not cut down to the fruit at hand; a full turtle reports Full
    // whatever the fruit.
    o.feed_num = std::clamp(pet.satiety_remain(), 0, kPerTap);
    o.state = o.feed_num == 0 ? State::Full : o.feed_num > fruit ? State::Short : State::Ready;
    return o;
}

int PetFeeding::Feed(Data_Pet& pet) {
    if (Data_Plot::orchard_id < 0 || !DBManager::Loaded()) {
        engine::Log::tagged(engine::LogLevel::Warning, "Pets", "No orchard loaded; the turtle is not fed.");
        return 0;
    }
    const Offer o = Offered(pet, DBManager::GetFruit(-1));
    // The sheet offers no tap in these cases; a tap that comes anyway changes nothing.
    if (o.state != State::Ready) {
        engine::Log::tagged(engine::LogLevel::Info, "Pets",
                            std::string("Turtle ") + std::to_string(pet.pet_id) +
                                (o.state == State::Full ? " is full; nothing fed." : ": too little fruit; nothing fed."));
        return 0;
    }
    if (!pet.AddSatiety(o.feed_num)) {
        engine::Log::tagged(engine::LogLevel::Warning, "Pets", "The turtle's meal could not be stored; no fruit was spent.");
        return 0;
    }
    return o.feed_num;
}
