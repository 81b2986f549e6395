/*
 * Connects the turtles' windows to the code that opens them: the sheet through PetSheetLink, the
 * games, shop and intro through prefab factories keyed by each class's kAsset.
 */
#include "app/pets/PetsWindows.h"

#include <memory>

#include "app/pets/Half_Info_TurtleIntro.h"
#include "app/pets/TurtleSheetLink.h"
#include "app/pets/Turtle_Activity_Idiom.h"
#include "app/pets/Turtle_Activity_Part.h"
#include "app/pets/Turtle_Activity_RPS.h"
#include "app/pets/Turtle_Activity_Spelling.h"
#include "app/pets/Window_TurtleShopScript.h"
#include "engine/assets/Prefabs.h"

void PetsWindows::registerAll() {
    // Replaces the default link, whose Open does nothing, so this has to run before the first tap
    // that should open a sheet. The link's static slot then shares ownership.
    PetSheetLink::install(std::make_shared<TurtleSheetLink>());  // a walker's tap opens its sheet
    // Build functions are handed over here, not called.
    engine::Prefabs::registerFactory(Turtle_Activity_RPS::kAsset, &Turtle_Activity_RPS::build);
    engine::Prefabs::registerFactory(Turtle_Activity_Idiom::kAsset, &Turtle_Activity_Idiom::build);
    engine::Prefabs::registerFactory(Turtle_Activity_Part::kAsset, &Turtle_Activity_Part::build);
    engine::Prefabs::registerFactory(Turtle_Activity_Spelling::kAsset, &Turtle_Activity_Spelling::build);
    engine::Prefabs::registerFactory(Window_TurtleShopScript::kAsset,
                                     [](engine::Node* p) { return Window_TurtleShopScript::build(p); });
    engine::Prefabs::registerFactory(Half_Info_TurtleIntro::kAsset,
                                     [](engine::Node* p) { return Half_Info_TurtleIntro::build(p); });
}
