#pragma once
#include <cstdint>
#include <memory>

// What the orchard reads of the turtles of the current orchard. The pets
// module installs the real manager; until then no turtle is owned or works.
class PetManager {
public:
    // Worker kinds the orchard reads.
    static constexpr int Pet_Land = 5;        // area harvest
    static constexpr int Pet_Fertilizer = 6;  // 12 fruit per harvest
    static constexpr int Pet_Time = 8;        // shorter fruit cycle
    static constexpr int Pet_God = 9;         // harvests for the learner

    virtual ~PetManager() = default;

    // Loads the turtles of an orchard; called before the plots are loaded.
    virtual void Initialize(int /*orchardID*/) {}
    virtual bool HasPet(int /*petId*/) const { return false; }
    virtual bool IsPetWork(int /*petId*/) const { return false; }
    // Unix time at which the turtle's work ends; 0 when it does not work.
    virtual int64_t GetPetWorkEndTime(int /*petId*/) const { return 0; }
    // The harvest tick's turn for the turtles' "full" bubbles.
    virtual void CheckPetsFullParticle() {}
    virtual void ShowOrHideMark_Turtle(bool /*isShow*/) {}
    // Every turtle shown or hidden (a full window over the orchard); every
    // turtle onto a free cell of the plots (before the egg scene).
    virtual void ShowOrHideAllPet(bool /*show*/) {}
    virtual void MoveAllPetToPlot() {}

    static PetManager& get();
    // nullptr restores the no-turtle default.
    static void install(std::shared_ptr<PetManager> manager);
};
