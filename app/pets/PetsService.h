#pragma once
#include <string>

#include "engine/core/Engine.h"

class PetWalker;
class TurtleManager;

// The turtles' facade, as the purchase confirmation and the turtle records
// call it. The wired app provides PetsFacade; the defaults serve a program
// assembled without the turtles: no turtle to buy and no mother turtle.
class PetsService : public engine::Service {
public:
    // The name of the turtle being bought, and the purchase itself.
    virtual std::string purchaseTurtleName() const { return {}; }
    virtual void startTurtlePurchase() {}
    // The current orchard keeps the mother turtle: no turtle gets hungry.
    virtual bool orchardHasMom() const { return false; }
    // The walker of a turtle of the orchard on screen, or nullptr; the manager of them all.
    virtual PetWalker* walkerOf(int /*petId*/) { return nullptr; }
    virtual TurtleManager* turtles() { return nullptr; }

    static PetsService& get() { return engine::serviceOrDefault<PetsService>(); }
};
