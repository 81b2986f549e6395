#include "app/pets/PetsFacade.h"

#include "app/pets/TurtleManager.h"

bool PetsFacade::orchardHasMom() const { return TurtleManager::hasMom; }

TurtleManager* PetsFacade::turtles() { return TurtleManager::current(); }

PetWalker* PetsFacade::walkerOf(int petId) {
    TurtleManager* m = TurtleManager::current();
    return m ? m->walkerOf(petId) : nullptr;
}
