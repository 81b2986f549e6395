#include "app/pets/PetsWindows.h"

#include <memory>

#include "app/pets/TurtleSheetLink.h"
#include "app/pets/Turtle_Activity_RPS.h"
#include "engine/assets/Prefabs.h"

void PetsWindows::registerAll() {
    PetSheetLink::install(std::make_shared<TurtleSheetLink>());  // a walker's tap opens its sheet
    engine::Prefabs::registerFactory(Turtle_Activity_RPS::kAsset, &Turtle_Activity_RPS::build);
}
