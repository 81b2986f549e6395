#include "app/pets/TurtleManager.h"

#include <algorithm>
#include <limits>

#include "app/cloud/CloudService.h"
#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/StoreClock.h"
#include "app/core/StoreTransaction.h"
#include "app/orchard/OrchardService.h"
#include "app/pets/PetOrder.h"
#include "app/pets/PetPlacement.h"
#include "engine/core/Log.h"

bool TurtleManager::hasMom = false;

namespace {
WalkerState placed(LandCell c) {
    WalkerState w;
    w.current = w.next = c;
    w.reserved = {c, c};
    return w;
}
}  // namespace

void TurtleManager::Initialize(int orchardID) {
    std::vector<Data_Pet> rows;
    DataBaseScript::SelectPetDataRecord(orchardID, rows);
    // Rows arrive by restore and sync too: a kind that does not exist cannot be shown.
    std::erase_if(rows, [](const Data_Pet& p) {
        if (PetOrder::IsKind(p.pet_id)) return false;
        engine::Log::warning("[Pets] Turtle row " + std::to_string(p.db_id) + " names no turtle kind; it is not shown.");
        return true;
    });
    PetOrder::Sort(rows);
    for (std::size_t i = 0; i < all_pet_walkers.size() && i < all_pet_datas.size(); ++i)
        record_pet_location[all_pet_datas[i].db_id] = all_pet_walkers[i].reserved[0];
    all_pet_datas = std::move(rows);
    orchard_id = orchardID;
    hasMom = HasPet(Data_Pet::Pet_Mom);
    if (hasMom)
        for (Data_Pet& p : all_pet_datas) p.satiety_val = Data_Pet::full_max;
    std::vector<int> ids;
    for (const Data_Pet& p : all_pet_datas) ids.push_back(p.db_id);
    all_pet_walkers.clear();
    for (LandCell c : PetPlacement::Place(ids, record_pet_location)) all_pet_walkers.push_back(placed(c));
}

int TurtleManager::indexOf(int petId) const {
    for (std::size_t i = 0; i < all_pet_datas.size(); ++i)
        if (all_pet_datas[i].pet_id == petId) return static_cast<int>(i);
    return -1;
}

bool TurtleManager::HasPet(int petId) const { return indexOf(petId) >= 0; }

bool TurtleManager::IsPetWork(int petId) const {
    const int i = indexOf(petId);
    // The hourly drop is applied as the record is read, as every reader does.
    return i >= 0 && const_cast<Data_Pet&>(all_pet_datas[static_cast<std::size_t>(i)]).CanWork();
}

int64_t TurtleManager::GetPetWorkEndTime(int petId) const {
    const int i = indexOf(petId);
    return i < 0 ? 0 : all_pet_datas[static_cast<std::size_t>(i)].work_end_time();
}

std::vector<int> TurtleManager::all_pet_ids() const {
    std::vector<int> ids;
    for (const Data_Pet& p : all_pet_datas) ids.push_back(p.pet_id);
    return ids;
}

int TurtleManager::GetTurtleCountByOrchard(int orchardID) {
    std::vector<Data_Pet> rows;
    DataBaseScript::SelectPetDataRecord(orchardID, rows);
    return static_cast<int>(rows.size());
}

bool TurtleManager::CreatePet(int petId, int price) {
    if (!PetOrder::IsKind(petId) || HasPet(petId) || price < 0) {
        engine::Log::warning("[Pets] Turtle " + std::to_string(petId) + " cannot be bought: no such kind, or owned.");
        return false;
    }
    if (DBManager::GetFruit(Data_Plot::orchard_id) < price) {
        engine::Log::warning("[Pets] Turtle " + std::to_string(petId) + " cannot be bought: not enough fruit.");
        return false;
    }
    const bool mom = petId == Data_Pet::Pet_Mom;
    Data_Pet pet(Data_Plot::orchard_id * 100 + petId, hasMom || mom ? Data_Pet::full_max : 12, StoreClock::now(), 0, 0,
                 "", 0);
    std::vector<Data_Pet> after = all_pet_datas;
    const std::size_t at = PetOrder::InsertIndex(after, petId);
    after.insert(after.begin() + static_cast<std::ptrdiff_t>(at), pet);
    if (mom)
        for (Data_Pet& p : after) p.satiety_val = Data_Pet::full_max;
    {
        // The fruit spent and the turtle stored are one act.
        StoreTransaction act("buy turtle");
        DBManager::IncreaseFruit(-price);
        if (mom) {
            DataBaseScript::SavePetDataRecords(after);
        } else {
            after[at].Save();
        }
        if (!act.commit()) return false;
    }
    all_pet_datas = std::move(after);
    all_pet_walkers.insert(all_pet_walkers.begin() + static_cast<std::ptrdiff_t>(at), placed(PetPlacement::kBirthCell));
    switch (petId) {
        case Data_Pet::Pet_Mom:
            hasMom = true;
            if (HasPet(Data_Pet::Pet_God)) OrchardService::get().godUpdateAllShowTime();
            break;
        case Data_Pet::Pet_Time: OrchardService::get().speedUpAllPlots(); break;
        case Data_Pet::Pet_God: OrchardService::get().godUpdateAllShowTime(); break;
        case Data_Pet::Pet_Graduate: CloudService::get().logCustomEvent("graduate"); break;
        default: break;
    }
    return true;
}

void TurtleManager::MoveAllPetToPlot() {
    const std::vector<LandCell> cells = PetPlacement::OnPlots(all_pet_walkers.size());
    for (std::size_t i = 0; i < cells.size(); ++i) all_pet_walkers[i] = placed(cells[i]);
}

int TurtleManager::GetNextOrPrevPet(int petId, bool next) const {
    const int n = static_cast<int>(all_pet_datas.size());
    if (n == 0) return -1;
    const int i = std::max(indexOf(petId), 0);
    return (i + (next ? 1 : n - 1)) % n;
}

bool TurtleManager::CheckCollision_2(const LandCell* cells, std::size_t count, std::size_t self) const {
    for (std::size_t w = 0; w < all_pet_walkers.size(); ++w) {
        if (w == self) continue;
        for (std::size_t c = 0; c < count; ++c)
            if (CollisionRules::Holds(all_pet_walkers[w].reserved, cells[c])) return true;
    }
    return false;
}

void TurtleManager::GetAllPetPos(std::vector<LandCell>& out, std::size_t self) const {
    if (all_pet_walkers.empty()) return;
    out.clear();
    for (std::size_t w = 0; w < all_pet_walkers.size(); ++w) {
        if (w == self) continue;
        for (LandCell c : all_pet_walkers[w].reserved)
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
}

void TurtleManager::CheckCollision(LandCell current, LandCell next, std::size_t self) {
    for (std::size_t w = 0; w < all_pet_walkers.size(); ++w) {
        if (w == self) continue;
        const auto& r = all_pet_walkers[w].reserved;
        if (CollisionRules::Holds(r, current) || CollisionRules::Holds(r, next)) {
            JudgeCollision(self, w);
            return;
        }
    }
}

CollisionRules::Walker TurtleManager::judged(std::size_t i) const {
    const WalkerState& w = all_pet_walkers[i];
    return {w.facing, w.idle, w.reserved};
}

void TurtleManager::JudgeCollision(std::size_t me, std::size_t you) {
    const CollisionRules::Verdict v = CollisionRules::Judge(judged(me), judged(you));
    if (v.meBack) WalkBack(me);
    if (v.youBack) WalkBack(you);
}

void TurtleManager::WalkBack(std::size_t walker) {
    WalkerState& w = all_pet_walkers[walker];
    w.next = WalkerRules::WalkBackTarget(w.reserved, w.facing);
    if (!(w.next == w.reserved[0])) {
        const auto cell = [](LandCell c) { return "(" + std::to_string(c.x) + ", 0, " + std::to_string(c.z) + ")"; };
        engine::Log::error(std::to_string(all_pet_datas[walker].pet_id) + " , Arrow=" + std::to_string(w.facing) +
                           " , next=" + cell(w.next) + " , " + cell(w.reserved[0]) + " , " + cell(w.reserved[1]));
    }
    w.seekPath = true;
}
