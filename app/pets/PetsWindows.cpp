#include "app/pets/PetsWindows.h"

#include "app/pets/Turtle_Activity_RPS.h"
#include "engine/assets/Prefabs.h"

void PetsWindows::registerAll() {
    engine::Prefabs::registerFactory(Turtle_Activity_RPS::kAsset, &Turtle_Activity_RPS::build);
}
