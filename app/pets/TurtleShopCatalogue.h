#pragma once
#include <array>
#include <vector>

// What the turtle shop sells, row by row, and how a row shows: the twelve
// kinds in the shop's order with their prices in the orchard's fruit.
struct TurtleShopCatalogue {
    static constexpr std::array<int, 12> pet_ids{3, 4, 0, 1, 2, 5, 6, 7, 8, 9, 10, 11};
    static constexpr std::array<int, 12> pet_prices{10, 1000, 1000, 1000, 1000, 5000, 10000, 15000, 20000, 25000, 50000, 1000};

    // Owned: the owned mark. Buy: the buy button, the only control that
    // reacts. Grey: the greyed buy button, when the fruit falls short.
    enum class RowState { Buy, Grey, Owned };
    static RowState stateOf(int price, int fruit, bool owned) {
        if (owned) return RowState::Owned;
        return fruit >= price ? RowState::Buy : RowState::Grey;
    }
    // Each row's state for an orchard with `fruit` that owns `ownedIds`.
    static std::array<RowState, 12> rows(int fruit, const std::vector<int>& ownedIds);
    // The shop's price of a kind; -1 for no kind.
    static int priceOf(int petId);
    // The worker turtles (their egg has the workers' tint).
    static bool isWorker(int petId) { return petId >= 5 && petId <= 10; }
};
