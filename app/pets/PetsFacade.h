#pragma once
#include "app/pets/PetsService.h"

// The turtles' facade as the store and the other subsystems reach it.
class PetsFacade : public PetsService {
public:
    std::string purchaseTurtleName() const override;
    // The confirmed purchase: the turtles step aside onto the plots, the shop
    // closes for the egg scene and the egg waits to be tapped open.
    void startTurtlePurchase() override;
    bool orchardHasMom() const override;
    PetWalker* walkerOf(int petId) override;
    TurtleManager* turtles() override;
};
