#pragma once
#include <map>
#include <set>

#include "app/orchard/PetManager.h"

namespace orchard_test {

// Turtles as a test sets them: owned kinds, and the end of each one's work.
struct FakePets : PetManager {
    std::set<int> owned;
    std::map<int, int64_t> workEnd;  // kind -> Unix end
    int64_t now = 0;
    int initialized = -1;

    void Initialize(int orchardID) override { initialized = orchardID; }
    bool HasPet(int id) const override { return owned.count(id) > 0; }
    bool IsPetWork(int id) const override {
        auto it = workEnd.find(id);
        return it != workEnd.end() && it->second > now;
    }
    int64_t GetPetWorkEndTime(int id) const override {
        auto it = workEnd.find(id);
        return it == workEnd.end() ? 0 : it->second;
    }
    void works(int id, int64_t end) {
        owned.insert(id);
        workEnd[id] = end;
    }
};

}  // namespace orchard_test
