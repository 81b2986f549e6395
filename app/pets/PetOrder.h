#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "app/core/Data_Pet.h"

// The order the turtles of an orchard are shown in: the game turtles first
// (rock-paper-scissors, slang, idiom, spelling, part of speech, sentence),
// then the workers (land, fertilizer, Mom, time, god, graduate).
class PetOrder {
public:
    static constexpr int kKinds = 12;
    static constexpr std::array<int, kKinds> pets_sort_value{2, 3, 4, 0, 1, 6, 7, 8, 9, 10, 11, 5};

    static bool IsKind(int petId) { return petId >= 0 && petId < kKinds; }
    static int Rank(int petId) { return pets_sort_value[static_cast<std::size_t>(petId)]; }
    static void Sort(std::vector<Data_Pet>& pets);
    // Where a new turtle of `petId` joins the shown order: before the first
    // of a greater rank, else at the end.
    static std::size_t InsertIndex(const std::vector<Data_Pet>& pets, int petId);
};
