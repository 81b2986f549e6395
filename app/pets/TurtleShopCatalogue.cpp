/*
 * Matches two parallel arrays by index, so entry i of the ids and of the prices must describe one
 * kind; rows marks each as owned, affordable or short of fruit.
 */
#include "app/pets/TurtleShopCatalogue.h"

#include <algorithm>

std::array<TurtleShopCatalogue::RowState, 12> TurtleShopCatalogue::rows(int fruit, const std::vector<int>& ownedIds) {
    std::array<RowState, 12> out{};
    for (size_t i = 0; i < pet_ids.size(); ++i) {
        const bool owned = std::find(ownedIds.begin(), ownedIds.end(), pet_ids[i]) != ownedIds.end();
        out[i] = stateOf(pet_prices[i], fruit, owned);
    }
    return out;
}

int TurtleShopCatalogue::priceOf(int petId) {
    for (size_t i = 0; i < pet_ids.size(); ++i)
        if (pet_ids[i] == petId) return pet_prices[i];
    return -1;
}
