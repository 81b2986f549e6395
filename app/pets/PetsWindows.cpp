#include "app/pets/PetsWindows.h"

#include "app/pets/Turtle_Activity_Idiom.h"
#include "app/pets/Turtle_Activity_Part.h"
#include "app/pets/Turtle_Activity_RPS.h"
#include "app/pets/Turtle_Activity_Spelling.h"
#include "engine/assets/Prefabs.h"

void PetsWindows::registerAll() {
    engine::Prefabs::registerFactory(Turtle_Activity_RPS::kAsset, &Turtle_Activity_RPS::build);
    engine::Prefabs::registerFactory(Turtle_Activity_Idiom::kAsset, &Turtle_Activity_Idiom::build);
    engine::Prefabs::registerFactory(Turtle_Activity_Part::kAsset, &Turtle_Activity_Part::build);
    engine::Prefabs::registerFactory(Turtle_Activity_Spelling::kAsset, &Turtle_Activity_Spelling::build);
}
