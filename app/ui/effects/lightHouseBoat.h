#pragma once
#include "engine/core/Component.h"

// The lighthouse scene's two boats rock in mirror image: each swing draws a
// lean of 1 to 3 degrees and a length of 2 to 4 seconds, `b2` leaning one way
// and `b1` the other (world angles), then they swing back with fresh draws.
// It starts with its object and keeps rocking while the object is inactive;
// only its destruction stops the boats.
class lightHouseBoat : public engine::Component {
public:
    engine::Node* b1 = nullptr;
    engine::Node* b2 = nullptr;

    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "lightHouseBoat"; }

private:
    void rock(int side);
};
