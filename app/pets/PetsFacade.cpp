#include "app/pets/PetsFacade.h"

#include "app/pets/TurtleManager.h"

bool PetsFacade::orchardHasMom() const { return TurtleManager::hasMom; }
