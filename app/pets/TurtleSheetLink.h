#pragma once
#include "app/pets/PetSheetLink.h"

class TurtleBottomModalScript;

// The sheet behind a walker's tap: made in the hub's bottom sheet on the
// first tap of a run, then reused.
class TurtleSheetLink : public PetSheetLink {
public:
    void Open(PetWalker& walker) override;
    PetWalker* shown() const override;
    // This run's sheet, or nullptr before the first tap.
    static TurtleBottomModalScript* sheet();
};
