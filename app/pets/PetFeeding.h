#pragma once

class Data_Pet;

// Feeding a turtle from the current orchard's fruit: one fruit a point of
// energy, at most five points a tap, never past full.
class PetFeeding {
public:
    static constexpr int kPerTap = 5;
    enum class State { Full, Short, Ready };
    struct Offer {
        int feed_num = 0;
        State state = State::Full;
    };
    // What a tap would feed (after the hourly drop) with `fruit` to spend.
    static Offer Offered(Data_Pet& pet, int fruit);
    // One tap: the fruit spent and the energy stored in one act. The points
    // fed, or 0 (nothing changed) when the turtle is full, the fruit falls
    // short, no orchard is loaded or the store refused.
    static int Feed(Data_Pet& pet);
};
