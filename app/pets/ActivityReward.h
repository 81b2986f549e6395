#pragma once
#include <array>

class Data_Pet;

// The treasure a turtle's word game pays: three boxes with 25, 50 and 100
// fruit, paid at most once per turtle and local day.
class ActivityReward {
public:
    static constexpr std::array<int, 3> kAmounts{25, 50, 100};

    // The amounts in a new random order, one per box.
    static std::array<int, 3> Shuffled();
    // A win of `pet` today still pays (its play stamp is not today's).
    static bool Offered(const Data_Pet& pet);
    // The picked box: its fruit to the current orchard and the pet's play
    // stamp, in one act. Stored together so that a learner who leaves before
    // the pick keeps the day's reward, and one who leaves during the flight
    // keeps the fruit. False, with the record as it was, when no orchard is
    // loaded, the reward was taken today already, or the store refused.
    static bool Grant(Data_Pet& pet, int amount);
};
