#pragma once

// Rewards are stored the moment they are granted: the fruit is added and the
// game values saved first, then the waiting date is cleared, so closing the
// app during the flight loses nothing. Each returns false, and keeps the
// reward waiting, when no orchard is loaded to receive the fruit.
class RewardGrant {
public:
    static constexpr int kFirstSowingFruit = 500;

    // Days 1 to 6 of the check-in: 10 fruit, "loginRewardDate" cleared.
    static bool CheckinDay();
    // The treasure box picked on day 7: its amount, "loginRewardDate" cleared.
    static bool CheckinTreasure(int amount);
    // The first sowing of an orchard: 500 fruit, "reclaimRewardDate" cleared.
    static bool FirstSowing();

private:
    static bool grant(int amount, const char* dateKey);
};
