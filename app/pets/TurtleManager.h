#pragma once
#include <map>
#include <vector>

#include "app/core/Data_Pet.h"
#include "app/orchard/PetManager.h"
#include "app/pets/CollisionRules.h"
#include "app/pets/LandGrid.h"
#include "app/pets/PetPathScript.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}
class PetWalker;

// The turtles of the orchard on screen: their rows in shown order, one
// walker per turtle (parallel to the rows), the cells they stood on when
// their orchard was last left, the purchase of a new turtle, the work
// queries the orchard reads, and the judging of walkers that meet.
class TurtleManager : public PetManager {
public:
    // The current orchard owns the Mom turtle: no turtle gets hungry.
    static bool hasMom;
    // The manager the wiring installed behind the orchard's pet interface, or nullptr.
    static TurtleManager* current();

    ~TurtleManager() override;

    // Where the walkers stand: the orchard's field (plot 0's centre at its
    // origin, cells `cell` units wide). Without one they stand in a canvas of their own.
    void setField(engine::Node* field, float cell);

    void Initialize(int orchardID) override;
    bool HasPet(int petId) const override;
    bool IsPetWork(int petId) const override;
    int64_t GetPetWorkEndTime(int petId) const override;
    void CheckPetsFullParticle() override;
    // Shows the marker under the walker whose sheet is open, or hides it.
    void ShowOrHideMark_Turtle(bool isShow) override;
    void ShowOrHideMark_Turtle(bool isShow, PetWalker* walker);
    void ShowOrHideAllPet(bool show) override;
    void AllPetCelebrate();

    std::vector<int> all_pet_ids() const;
    // Stored turtle rows of any orchard, read afresh; the shown lists stay.
    static int GetTurtleCountByOrchard(int orchardID);
    // Buys a turtle of `petId` for `price` fruit of the current orchard: the
    // fruit and the row in one act, then its walker hatches on the egg's
    // cell. False (nothing changed) when the kind is owned already, is no
    // kind, the fruit falls short or the store fails.
    bool CreatePet(int petId, int price);
    // Every turtle on a distinct random cell of the plot area.
    void MoveAllPetToPlot() override;
    // The index after (or before) the turtle of `petId`, wrapping; -1 with no turtles.
    int GetNextOrPrevPet(int petId, bool next) const;
    PetWalker* GetNextOrPrevPetScript(int petId, bool next);

    // The walker of a turtle of the current orchard, or nullptr.
    PetWalker* walkerOf(int petId);
    PetPathScript* walker(std::size_t i) const;
    std::size_t walkerCount() const { return all_pet_scripts.size(); }
    std::size_t indexOf(const PetPathScript* w) const;

    // Another walker than `self` holds one of the cells.
    bool CheckCollision_2(const LandCell* cells, std::size_t count, std::size_t self) const;
    // Every cell the walkers other than `self` hold, each once.
    void GetAllPetPos(std::vector<LandCell>& out, std::size_t self) const;
    // `self` moved to hold [current, next]: the first other walker holding
    // one of them is judged against it.
    void CheckCollision(LandCell current, LandCell next, std::size_t self);
    void JudgeCollision(std::size_t me, std::size_t you);
    void WalkBack(std::size_t walker);

    // A walker's cell changed; SaveCells keeps every turtle's cell for the next run.
    void CellsChanged() { cellsDirty_ = true; }
    void SaveCells();

    // The walkers hold their records by address: the list changes its length
    // only in Initialize and CreatePet, which bind them again.
    std::vector<Data_Pet> all_pet_datas;
    std::vector<engine::Handle<PetPathScript>> all_pet_scripts;
    std::map<int, LandCell> record_pet_location;
    int orchard_id = -1;

private:
    int indexOf(int petId) const;
    CollisionRules::Walker judged(std::size_t i) const;
    engine::Node* layer();
    PetPathScript* makeWalker(int petId);
    void rememberCells();
    void rebind();
    void destroyWalkers();

    engine::Handle<engine::Node> field_;
    engine::Handle<engine::Node> layer_;
    engine::Handle<engine::Node> marker_;
    float cell_ = 150;
    bool cellsLoaded_ = false;
    bool cellsDirty_ = false;
};
