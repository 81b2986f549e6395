#pragma once
#include "app/pets/PetsService.h"

// The turtles' facade as the store and the other subsystems reach it.
class PetsFacade : public PetsService {
public:
    bool orchardHasMom() const override;
    PetWalker* walkerOf(int petId) override;
    TurtleManager* turtles() override;
};
