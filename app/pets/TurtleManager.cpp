/*
 * Keeps the stored turtle rows and their on-screen walkers as two parallel lists and handles what
 * concerns them all: loading an orchard, buying, marking, hiding and collisions. Initialize()
 * replaces both lists, while CreatePet() inserts into both at the same index. Walkers point into
 * the row list, so a change of its length must be followed by binding them again. Cells are
 * remembered by row id, which lets a turtle return to its place after its walker is destroyed.
 * Moves only set a dirty flag, and the periodic particle check writes the cells out.
 */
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
#include "app/pets/PetCellMemory.h"
#include "app/pets/PetOrder.h"
#include "app/pets/PetSheetLink.h"
#include "app/pets/TurtleLayer.h"
#include "app/pets/PetPlacement.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

bool TurtleManager::hasMom = false;

TurtleManager* TurtleManager::current() { return dynamic_cast<TurtleManager*>(&PetManager::get()); }

TurtleManager::~TurtleManager() { destroyWalkers(); }

// Only stores the values. The layer is made under the field when layer() finds none, so a later
// call does not move a layer that already exists.
void TurtleManager::setField(engine::Node* field, float cell) {
    field_ = field;
    cell_ = cell;
}

// Returns the existing layer or makes a new one with its marker. The marker is created here,
// before a walker can be added, because TurtleLayer leaves child 0 out of its sorting.
engine::Node* TurtleManager::layer() {
    if (engine::Node* l = layer_.get()) return l;
    engine::Node* parent = field_.get();
    if (!parent) parent = engine::ui::UiFactory::canvas("TurtleCanvas")->node();
    engine::Node* l = engine::ui::UiFactory::node(parent, "Turtles");
    engine::ui::RectTransform::of(l)->sizeDelta = {cell_, cell_};
    l->addComponent<TurtleLayer>();
    // The selection marker under the turtle whose sheet is open: the layer's first child.
    auto* mark = engine::ui::UiFactory::image(l, "Mark_Turtle", engine::Color::white(), {256 * PetPathScript::kScale, 96 * PetPathScript::kScale});
    mark->setSprite("turtles/fx/marker");
    mark->raycastTarget = false;
    mark->node()->setActive(false);
    marker_ = mark->node();
    layer_ = l;
    return l;
}

PetPathScript* TurtleManager::makeWalker(int petId) { return PetPathScript::create(layer(), petId, cell_); }

// Destroys the walkers' nodes at once and empties the handle list. Callers that need the cells
// must call rememberCells() first.
void TurtleManager::destroyWalkers() {
    for (auto& w : all_pet_scripts)
        if (PetPathScript* p = w.get()) engine::Node::destroyImmediate(p->node());
    all_pet_scripts.clear();
}

// Pairs walkers and rows by index, so it must run while both lists still belong to the same
// orchard. The first cell a walker holds is the one recorded.
void TurtleManager::rememberCells() {
    for (std::size_t i = 0; i < all_pet_scripts.size() && i < all_pet_datas.size(); ++i)
        if (const PetPathScript* w = all_pet_scripts[i].get()) record_pet_location[all_pet_datas[i].db_id] = w->pos_list()[0];
}

void TurtleManager::SaveCells() {
    rememberCells();
    PetCellMemory::Save(record_pet_location);
    cellsDirty_ = false;
}

// Gives each living walker the current address of its row. Needed after the row list was replaced
// or had an insertion, since the old addresses no longer hold.
void TurtleManager::rebind() {
    for (std::size_t i = 0; i < all_pet_scripts.size() && i < all_pet_datas.size(); ++i)
        if (PetPathScript* w = all_pet_scripts[i].get()) w->rebind(&all_pet_datas[i]);
}

// Swaps the turtles on screen for those of the given orchard. Old cells are recorded before the
// old walkers and rows go, and new walkers are bound only once the new row list is final.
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
    if (!cellsLoaded_) {
        // The cells of the last run, under whatever this run already knows.
        cellsLoaded_ = true;
        // try_emplace keeps an entry that is already there, so a cell from this run wins over the
        // saved one.
        for (const auto& [id, c] : PetCellMemory::Load()) record_pet_location.try_emplace(id, c);
    }
    const bool hadWalkers = !all_pet_scripts.empty();
    rememberCells();
    destroyWalkers();
    // The walkers are gone by now, so the gathering inside SaveCells() adds nothing; it writes the
    // cells recorded two steps earlier. Without old walkers there is nothing new to write.
    if (hadWalkers) SaveCells();
    all_pet_datas = std::move(rows);
    orchard_id = orchardID;
    // HasPet() searches the row list, so this has to follow the move above.
    hasMom = HasPet(Data_Pet::Pet_Mom);
    if (hasMom)
        for (Data_Pet& p : all_pet_datas) p.satiety_val = Data_Pet::full_max;
    std::vector<int> ids;
    for (const Data_Pet& p : all_pet_datas) ids.push_back(p.db_id);
    const std::vector<LandCell> cells = PetPlacement::Place(ids, record_pet_location);
    // All walkers are created before the first Init(), so the list has its full length when Init()
    // receives this manager.
    for (std::size_t i = 0; i < cells.size(); ++i) all_pet_scripts.emplace_back(makeWalker(all_pet_datas[i].pet_id));
    for (std::size_t i = 0; i < cells.size(); ++i) all_pet_scripts[i]->Init(cells[i], &all_pet_datas[i], false, this);
    // The walker the marker stood under was destroyed above.
    if (marker_) marker_->setActive(false);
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

// Counts the rows as stored, without the kind filter that Initialize() applies.
int TurtleManager::GetTurtleCountByOrchard(int orchardID) {
    std::vector<Data_Pet> rows;
    DataBaseScript::SelectPetDataRecord(orchardID, rows);
    return static_cast<int>(rows.size());
}

// Checks the purchase, stores it, and only then touches the lists and the screen. Each refusal
// returns before anything in memory has changed.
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
    // The row id joins orchard and kind: kind 7 in orchard 3 gets 307. Satiety starts full if Mom
    // is owned or is the one being bought, otherwise at 12.
    Data_Pet pet(Data_Plot::orchard_id * 100 + petId, hasMom || mom ? Data_Pet::full_max : 12, StoreClock::now(), 0, 0,
                 "", 0);
    // The new row goes into a copy of the list, so a failed commit leaves the shown rows and their
    // addresses as they were.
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
            // Buying Mom filled the satiety of every row, so all are written; otherwise only the
            // new row differs.
            DataBaseScript::SavePetDataRecords(after);
        } else {
            after[at].Save();
        }
        if (!act.commit()) return false;
    }
    // The order matters: rows first, then the walker at the same index, then new addresses for all
    // walkers, and Init() last. With rows A, B and an insertion at 1, B's row moves to index 2 and
    // its walker must follow.
    all_pet_datas = std::move(after);
    all_pet_scripts.insert(all_pet_scripts.begin() + static_cast<std::ptrdiff_t>(at), makeWalker(petId));
    rebind();
    all_pet_scripts[at]->Init(PetPlacement::kBirthCell, &all_pet_datas[at], true, this);
    // Effects on the rest of the orchard, applied once the turtle is in both lists. Mom refreshes
    // the satiety display of every walker and, if God is owned, also runs the update that buying
    // God would.
    switch (petId) {
        case Data_Pet::Pet_Mom:
            hasMom = true;
            for (auto& w : all_pet_scripts)
                if (PetPathScript* p = w.get()) p->RefreshSatietyVisual();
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
    const std::vector<LandCell> cells = PetPlacement::OnPlots(all_pet_scripts.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (PetPathScript* w = all_pet_scripts[i].get()) w->SetInitPos(cells[i]);
    // Only marks the cells as changed; CheckPetsFullParticle() saves them on its next run.
    CellsChanged();
}

// Adding n - 1 steps back without going negative: with three turtles, the one before index 0 is (0
// + 2) % 3 = 2. A kind that is not owned counts as index 0, and a single turtle is its own
// neighbour.
int TurtleManager::GetNextOrPrevPet(int petId, bool next) const {
    const int n = static_cast<int>(all_pet_datas.size());
    if (n == 0) return -1;
    const int i = std::max(indexOf(petId), 0);
    return (i + (next ? 1 : n - 1)) % n;
}

PetWalker* TurtleManager::GetNextOrPrevPetScript(int petId, bool next) {
    const int i = GetNextOrPrevPet(petId, next);
    return i < 0 ? nullptr : walker(static_cast<std::size_t>(i));
}

PetWalker* TurtleManager::walkerOf(int petId) {
    const int i = indexOf(petId);
    return i < 0 ? nullptr : walker(static_cast<std::size_t>(i));
}

PetPathScript* TurtleManager::walker(std::size_t i) const { return i < all_pet_scripts.size() ? all_pet_scripts[i].get() : nullptr; }

// The result for an unknown walker matches no index: walker() answers it with nullptr, and as
// `self` in the collision checks it excludes nobody.
std::size_t TurtleManager::indexOf(const PetPathScript* w) const {
    for (std::size_t i = 0; i < all_pet_scripts.size(); ++i)
        if (all_pet_scripts[i].get() == w) return i;
    return static_cast<std::size_t>(-1);
}

void TurtleManager::ShowOrHideAllPet(bool show) {
    for (auto& w : all_pet_scripts)
        if (PetPathScript* p = w.get()) p->node()->setActive(show);
    // Hiding the turtles hides the marker too; showing them again does not bring it back.
    if (!show && marker_) marker_->setActive(false);
}

void TurtleManager::ShowOrHideMark_Turtle(bool isShow) { ShowOrHideMark_Turtle(isShow, PetSheetLink::get().shown()); }

void TurtleManager::ShowOrHideMark_Turtle(bool isShow, PetWalker* walker) {
    engine::Node* mark = marker_.get();
    // The marker is made together with the layer, so a request to show it may have to create both,
    // while a request to hide it has nothing to do.
    if (!mark) {
        if (!isShow || !walker) return;
        layer();
        mark = marker_.get();
    }
    if (!isShow || !walker) {
        mark->setActive(false);
        return;
    }
    // Under its feet, a little below the cell's centre, keeping the marker's own height in the layer.
    engine::ui::RectTransform::of(mark)->anchoredPosition = {walker->worldX() * cell_, walker->worldZ() * cell_ - 22};
    mark->setActive(true);
}

void TurtleManager::AllPetCelebrate() {
    for (auto& w : all_pet_scripts)
        if (PetPathScript* p = w.get()) p->CelebrateEffect();
}

void TurtleManager::CheckPetsFullParticle() {
    for (auto& w : all_pet_scripts)
        if (PetPathScript* p = w.get()) p->CheckFullParticle();
    // One write here covers all moves since the last save.
    if (cellsDirty_) SaveCells();
}

// Only answers whether a cell is taken. CheckCollision() asks a similar question but acts on the
// answer by having the pair judged.
bool TurtleManager::CheckCollision_2(const LandCell* cells, std::size_t count, std::size_t self) const {
    for (std::size_t w = 0; w < all_pet_scripts.size(); ++w) {
        const PetPathScript* p = all_pet_scripts[w].get();
        if (w == self || !p) continue;
        for (std::size_t c = 0; c < count; ++c)
            if (CollisionRules::Holds(p->pos_list(), cells[c])) return true;
    }
    return false;
}

void TurtleManager::GetAllPetPos(std::vector<LandCell>& out, std::size_t self) const {
    if (all_pet_scripts.empty()) return;
    out.clear();
    for (std::size_t w = 0; w < all_pet_scripts.size(); ++w) {
        const PetPathScript* p = all_pet_scripts[w].get();
        if (w == self || !p) continue;
        for (LandCell c : p->pos_list())
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
}

// Stops at the first walker in list order that holds either cell, so one call judges at most one
// pair.
void TurtleManager::CheckCollision(LandCell current, LandCell next, std::size_t self) {
    for (std::size_t w = 0; w < all_pet_scripts.size(); ++w) {
        const PetPathScript* p = all_pet_scripts[w].get();
        if (w == self || !p) continue;
        const auto& r = p->pos_list();
        if (CollisionRules::Holds(r, current) || CollisionRules::Holds(r, next)) {
            JudgeCollision(self, w);
            return;
        }
    }
}

// Reads the walker without a null test; JudgeCollision() checks both indices beforehand.
CollisionRules::Walker TurtleManager::judged(std::size_t i) const {
    const PetPathScript* w = walker(i);
    return {w->state.facing, w->state.idle, w->state.reserved};
}

// Both states are read before either walker turns, so the first WalkBack() cannot influence the
// verdict. One, both or neither may be sent back.
void TurtleManager::JudgeCollision(std::size_t me, std::size_t you) {
    if (!walker(me) || !walker(you)) return;
    const CollisionRules::Verdict v = CollisionRules::Judge(judged(me), judged(you));
    if (v.meBack) WalkBack(me);
    if (v.youBack) WalkBack(you);
}

void TurtleManager::WalkBack(std::size_t i) {
    if (PetPathScript* w = walker(i)) w->WalkBack();
}
