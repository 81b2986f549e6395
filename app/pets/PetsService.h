#pragma once
#include <string>

#include "engine/core/Engine.h"

// The turtle shop's facade, as the purchase confirmation calls it. The shop
// is not built yet: without it there is no turtle to buy.
class PetsService : public engine::Service {
public:
    // The name of the turtle being bought, and the purchase itself.
    virtual std::string purchaseTurtleName() const { return {}; }
    virtual void startTurtlePurchase() {}

    static PetsService& get() { return engine::serviceOrDefault<PetsService>(); }
};
