/*
 * Sorts turtles by the rank of their kind and finds where a new one fits.
 */
#include "app/pets/PetOrder.h"

#include <algorithm>

void PetOrder::Sort(std::vector<Data_Pet>& pets) {
    std::stable_sort(pets.begin(), pets.end(),
                     [](const Data_Pet& a, const Data_Pet& b) { return Rank(a.pet_id) < Rank(b.pet_id); });
}

// `pets` must already be sorted; an equal rank is passed over, so the newcomer goes behind it.
std::size_t PetOrder::InsertIndex(const std::vector<Data_Pet>& pets, int petId) {
    const int rank = Rank(petId);
    for (std::size_t i = 0; i < pets.size(); ++i)
        if (Rank(pets[i].pet_id) > rank) return i;
    return pets.size();
}
